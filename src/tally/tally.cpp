#include "tally/tally.h"

namespace vwv {

namespace {

// Counts the QSOs that `nextQso` decodes, one a call, until it has none, and
// writes the progress marks; the first one starts contest day 1. The same
// for every layout: a line or a record is one QSO.
template <typename NextQso>
void countDecodedQsos(NextQso nextQso, Tally& tally, ProgressSink& progress) {
  QsoFields qso{};
  if (!nextQso(qso)) return;  // no QSO: the tables stay zero
  countFirstQso(tally, qso);
  while (nextQso(qso)) {
    const std::uint64_t counter = countNextQso(tally, qso);
    if (counter % 10 == 0) {
      progress.star();
      if (counter % 500 == 0) progress.lineBreak();
    }
  }
}

// Counts the QSO lines up to the end of the log. Made for each kind, with
// the kind and a fixed layout as constants, so that the decoders' tests of
// the kind and their column arithmetic fold away.
template <LogKind kKind>
void countQsos(LineReader& reader, const ColumnLayout& layout, Tally& tally,
               ProgressSink& progress) {
  constexpr const ColumnLayout* kFixed = fixedLayout(kKind);
  const ColumnLayout* const columns = kFixed != nullptr ? kFixed : &layout;
  // The end is tested before each read: a read at the end is no line.
  const auto nextQsoLine = [&reader, columns](QsoFields& qso) {
    while (!reader.endOfLog()) {
      const std::string_view line = reader.readLine();
      if (isQsoLine(kKind, line)) {
        qso = decodeQsoLine(kKind, *columns, line);
        return true;
      }
    }
    return false;
  };
  countDecodedQsos(nextQsoLine, tally, progress);
}

}  // namespace

void countFirstQso(Tally& tally, const QsoFields& qso) {
  tally.contestDay = 1;
  tally.startHour = qso.hour;
  tally.startValue = qso.day * 24 + qso.hour;
  addToCube(tally, qso, qso.state > 0 ? qso.state : kUnknownState);
  tally.qsoLineCounter = 2;
}

void runTally(LineReader& reader, const LogDetection& detection,
              const ColumnLayout& layout, Tally& tally,
              ProgressSink& progress) {
  // Detection stopped on its signature line: that line and every one before
  // it, read by the same rules, are no part of the log's body.
  for (std::uint64_t line = 0; line < detection.linesRead; ++line)
    reader.readLine();
  switch (detection.kind) {
    case LogKind::kVexo:
      countQsos<LogKind::kVexo>(reader, layout, tally, progress);
      break;
    case LogKind::kCabrillo:
      countQsos<LogKind::kCabrillo>(reader, layout, tally, progress);
      break;
    case LogKind::kHeaderTable:
      countQsos<LogKind::kHeaderTable>(reader, layout, tally, progress);
      break;
    case LogKind::kAdif:  // read by runAdifTally
    case LogKind::kNone:  // no signature, no body: nothing to count
      break;
  }
  tally.bandState = rollUp(tally.cube, tally.contestDay);
}

void runAdifTally(AdifReader& reader, Tally& tally, ProgressSink& progress) {
  countDecodedQsos([&reader](QsoFields& qso) { return reader.readRecord(qso); },
                   tally, progress);
  tally.bandState = rollUp(tally.cube, tally.contestDay);
}

}  // namespace vwv
