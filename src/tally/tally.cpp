#include "tally/tally.h"

namespace vwv {

namespace {

// Counts the QSO lines after the first and writes the progress marks. Made
// for each kind, with the kind and a fixed layout as constants, so that the
// decoders' tests of the kind and their column arithmetic fold away.
template <LogKind kKind>
void countLaterQsos(LineReader& reader, const ColumnLayout& layout,
                    Tally& tally, ProgressSink& progress) {
  constexpr const ColumnLayout* kFixed = fixedLayout(kKind);
  const ColumnLayout& columns = kFixed != nullptr ? *kFixed : layout;
  do {
    const std::string_view line = reader.readLine();
    if (!isQsoLine(kKind, line)) continue;
    const std::uint64_t counter =
        countNextQso(tally, decodeQsoLine(kKind, columns, line));
    if (counter % 10 == 0) {
      progress.star();
      if (counter % 500 == 0) progress.lineBreak();
    }
  } while (!reader.endOfLog());
}

}  // namespace

void countFirstQso(Tally& tally, const QsoFields& qso) {
  tally.contestDay = 1;
  tally.startHour = qso.hour;
  tally.startValue = qso.day * 24 + qso.hour;
  addToCube(tally, qso, qso.state > 0 ? qso.state : kUnknownState);
  tally.qsoLineCounter = 2;
}

void runTally(LineReader& reader, LogKind kind, const ColumnLayout& layout,
              Tally& tally, ProgressSink& progress) {
  reader.readLine();  // the signature or START-OF-LOG line
  for (;;) {
    const std::string_view line = reader.readLine();
    if (isQsoLine(kind, line)) {
      countFirstQso(tally, decodeQsoLine(kind, layout, line));
      break;
    }
    // No QSO line at all: nothing to count, and the tables stay zero.
    if (reader.endOfLog()) return;
  }
  switch (kind) {
    case LogKind::kVexo:
      countLaterQsos<LogKind::kVexo>(reader, layout, tally, progress);
      break;
    case LogKind::kCabrillo:
      countLaterQsos<LogKind::kCabrillo>(reader, layout, tally, progress);
      break;
    case LogKind::kHeaderTable:
      countLaterQsos<LogKind::kHeaderTable>(reader, layout, tally, progress);
      break;
    case LogKind::kNone:  // never here: no line of it is a QSO line
      break;
  }
  tally.bandState = rollUp(tally.cube, tally.contestDay);
}

}  // namespace vwv
