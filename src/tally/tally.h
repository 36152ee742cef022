#ifndef VWV_TALLY_TALLY_H_
#define VWV_TALLY_TALLY_H_

#include <cstdint>

#include "loginput/qso_reader.h"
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

// Counts one QSO line and returns the new QSO line counter. The first one
// starts contest day 1 and is counted in the unknown slot when its exchange
// is not in the table; a later one moves the contest day on and is counted
// only when its exchange is known. The exchange's text of each one that
// names no state or province is noted.
std::uint64_t countQso(Tally& tally, const QsoFields& qso);

// Counts every QSO that `qsos` gives, writes the progress marks and rolls
// the counts up by band and state. Throws IoError when a read fails.
void runTally(QsoReader& qsos, Tally& tally, ProgressSink& progress);

}  // namespace vwv

#endif  // VWV_TALLY_TALLY_H_
