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

// Counts the QSO lines of a log of `kind` up to its end and writes the
// progress marks; the first QSO line is decoded the same way as the rest.
void countQsos(LineReader& reader, LogKind kind, const ColumnLayout& layout,
               Tally& tally, ProgressSink& progress) {
  // The end is tested before each read: a read at the end is no line.
  for (;;) {
    if (reader.endOfLog()) return;  // no QSO line: the tables stay zero
    const std::string_view line = reader.readLine();
    if (isQsoLine(kind, line)) {
      countFirstQso(tally, decodeQsoLine(kind, layout, line));
      break;
    }
  }
  ProgressMarks marks;
  while (!reader.endOfLog()) {
    const std::string_view line = reader.readLine();
    if (isQsoLine(kind, line))
      marks.after(countNextQso(tally, decodeQsoLine(kind, layout, line)),
                  progress);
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
    case LogKind::kCabrillo:
    case LogKind::kHeaderTable:
      countQsos(reader, detection.kind, layout, tally, progress);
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
    while (reader.readRecord(qso))
      marks.after(countNextQso(tally, qso), progress);
  }
  tally.bandState = rollUp(tally.cube, tally.contestDay);
}

}  // namespace vwv
