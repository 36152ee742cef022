#ifndef VWV_TALLY_TALLY_H_
#define VWV_TALLY_TALLY_H_

#include <algorithm>
#include <cstdint>
#include <limits>

#include "loginput/adif_reader.h"
#include "loginput/column_layout.h"
#include "loginput/line_reader.h"
#include "loginput/qso_fields.h"
#include "tally/qso_cube.h"
#include "tally/unmatched_exchanges.h"

namespace vwv {

// What the counting pass leaves for the report.
struct Tally {
  QsoCube cube;
  BandStateTable bandState;
  std::int32_t startHour = 0;   // hour of the first QSO line, as parsed
  std::int32_t startValue = 0;  // its day of month x 24 + its hour
  int contestDay = 0;           // 1..3 once a QSO line was read
  // The day x 24 + hour at which the next contest day starts; past every
  // value on the cube's last day.
  std::int64_t nextDayValue = 0;
  // One more than the number of QSO lines read.
  std::uint64_t qsoLineCounter = 1;
  // The exchanges of the QSO lines that named no state or province.
  UnmatchedExchanges unmatched;
};

// Receives the console progress marks of the counting pass.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void star() = 0;
  virtual void lineBreak() = 0;
};

// Counts the first QSO line of the log: in contest day 1, and in the
// unknown slot and by its exchange's text when its exchange is not in the
// table.
void countFirstQso(Tally& tally, const QsoFields& qso);

// Counts a later QSO line: moves the contest day on, then counts the line
// when its exchange is known, or else its exchange's text. Returns the new
// QSO line counter.
inline std::uint64_t countNextQso(Tally& tally, const QsoFields& qso);

// Reads the log from its start, skips the lines that detection read, counts
// the QSO lines after them, writes the progress marks and rolls the counts up
// by band and state. `layout` is the one buildLayout gives for the detected
// kind. Throws IoError when a read fails.
void runTally(LineReader& reader, const LogDetection& detection,
              const ColumnLayout& layout, Tally& tally, ProgressSink& progress);

// Reads the ADIF log record by record, counts each record as one QSO line,
// writes the progress marks and rolls the counts up by band and state.
// Throws IoError when a read fails.
void runAdifTally(AdifReader& reader, Tally& tally, ProgressSink& progress);

// A line whose hour is not an hour of the day has no cell in the cube.
inline void addToCube(Tally& tally, const QsoFields& qso, StateIndex state) {
  if (qso.hour >= 0 && qso.hour < kHoursPerDay)
    tally.cube.add(tally.contestDay, qso.hour, qso.band, state);
}

// Sets the value at which the contest day after tally.contestDay starts.
inline void setNextDayValue(Tally& tally) {
  tally.nextDayValue =
      tally.contestDay == kContestDays
          ? std::numeric_limits<std::int64_t>::max()
          : tally.startValue + std::int64_t(tally.contestDay) * 24;
}

// Contest day n is the n-th 24-hour period from the first QSO. The counter
// goes straight to the period of the line, never back, and stops at the
// cube's last day. Nearly every line is in the current day, which one
// comparison tells.
inline void advanceContestDay(Tally& tally, const QsoFields& qso) {
  const std::int64_t when = std::int64_t(qso.day) * 24 + qso.hour;
  if (when < tally.nextDayValue) return;
  const std::int64_t elapsed = when - tally.startValue;
  tally.contestDay =
      int(std::min<std::int64_t>(kContestDays, elapsed / 24 + 1));
  setNextDayValue(tally);
}

inline std::uint64_t countNextQso(Tally& tally, const QsoFields& qso) {
  advanceContestDay(tally, qso);
  if (qso.state > 0)
    addToCube(tally, qso, qso.state);
  else
    tally.unmatched.add(qso.exch);
  return ++tally.qsoLineCounter;
}

}  // namespace vwv

#endif  // VWV_TALLY_TALLY_H_
