#include "tally/tally.h"

namespace vwv {

namespace {

// Writes the progress marks: a star when the QSO line counter reaches a
// multiple of ten, and a line break after every fiftieth star. The counter
// goes up by one from 2, so the next multiple is all that is compared.
class ProgressMarks {
 public:
  void after(std::uint64_t counter, ProgressSink& progress) {
    if (counter != nextStar_) return;
    nextStar_ += kQsosPerStar;
    progress.star();
    if (counter % (kQsosPerStar * kStarsPerLine) == 0) progress.lineBreak();
  }

 private:
  static constexpr std::uint64_t kQsosPerStar = 10;
  static constexpr std::uint64_t kStarsPerLine = 50;
  std::uint64_t nextStar_ = kQsosPerStar;
};

// Counts a QSO after the first and writes the progress marks. Called from
// every per-kind loop, so GCC keeps it out of line unless told: inline it
// saved about 20 instructions a line on a whole run (callgrind,
// 100,000-line Cabrillo logs).
[[gnu::always_inline]] inline void countLaterQso(Tally& tally,
                                                 const QsoFields& qso,
                                                 ProgressMarks& marks,
                                                 ProgressSink& progress) {
  marks.after(countNextQso(tally, qso), progress);
}

// Counts the QSO lines up to the end of the log and writes the progress
// marks. Made for each kind, with the kind and a fixed layout as constants,
// so that the decoders' tests of the kind and their column arithmetic fold
// away; the first QSO line is decoded the same way as the rest.
template <LogKind kKind>
void countQsos(LineReader& reader, const ColumnLayout& layout, Tally& tally,
               ProgressSink& progress) {
  constexpr const ColumnLayout* kFixed = fixedLayout(kKind);
  const ColumnLayout& columns = kFixed != nullptr ? *kFixed : layout;
  // The end is tested before each read: a read at the end is no line.
  for (;;) {
    if (reader.endOfLog()) return;  // no QSO line: the tables stay zero
    const std::string_view line = reader.readLine();
    if (isQsoLine(kKind, line)) {
      countFirstQso(tally, decodeQsoLine(kKind, columns, line));
      break;
    }
  }
  ProgressMarks marks;
  while (!reader.endOfLog()) {
    const std::string_view line = reader.readLine();
    if (!isQsoLine(kKind, line)) continue;
    countLaterQso(tally, decodeQsoLine(kKind, columns, line), marks, progress);
  }
}

}  // namespace

void countFirstQso(Tally& tally, const QsoFields& qso) {
  tally.contestDay = 1;
  tally.startHour = qso.hour;
  tally.startValue = qso.day * 24 + qso.hour;
  setNextDayValue(tally);
  addToCube(tally, qso, qso.state > 0 ? qso.state : kUnknownState);
  if (qso.state <= 0) tally.unmatched.add(qso.exch);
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
  // Each record is one QSO line.
  QsoFields qso{};
  if (reader.readRecord(qso)) {
    countFirstQso(tally, qso);
    ProgressMarks marks;
    while (reader.readRecord(qso)) countLaterQso(tally, qso, marks, progress);
  }
  tally.bandState = rollUp(tally.cube, tally.contestDay);
}

}  // namespace vwv
