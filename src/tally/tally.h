#ifndef VWV_TALLY_TALLY_H_
#define VWV_TALLY_TALLY_H_

#include <array>
#include <cstdint>
#include <memory>

#include "loginput/qso_reader.h"
#include "tally/qso_cube.h"
#include "tally/unmatched_exchanges.h"

namespace vwv {

// What the counting pass leaves for the report.
struct Tally {
  QsoCube cube;
  // The cube's counts of the QSO lines that name a mode, by mode (CW at 0);
  // the rest of each cell names none.
  std::array<QsoCube, kModeCount - 1> byMode;
  BandStateTable bandState;
  std::int32_t startHour = 0;   // hour of the first QSO line, as parsed
  std::int32_t startValue = 0;  // its day of month x 24 + its hour
  int contestDay = 0;           // 1..3 once a QSO line was read
  // One more than the number of QSO lines read.
  std::uint64_t qsoLineCounter = 1;
  // The QSO lines read on each band, whatever their exchange.
  std::array<std::uint64_t, kBandCount> linesOnBand{};
  // The exchanges of the QSO lines that named no state or province.
  UnmatchedExchanges unmatched;

  // The QSO lines with a W/VE call, and those of them whose exchange gave a
  // slot of 1..64.
  std::uint64_t callSignLines = 0;
  std::uint64_t callSignLinesNamed = 0;
  // The tally by call sign: every QSO line with a W/VE call by this tally's
  // contest day at the line, its hour and band, and the call's area, each
  // area counted in its first slot, so that the area charts read it as they
  // read `cube`; it has this tally's start and contest days. Made at the
  // first W/VE call; runTally keeps it only when the charts by call sign are
  // drawn: when fewer than half of the QSO lines with a W/VE call gave a
  // slot.
  std::unique_ptr<Tally> byCall;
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
// names no state or province is noted. A line with a W/VE call is counted
// by its call's area as well, whatever its exchange.
std::uint64_t countQso(Tally& tally, const QsoFields& qso);

// Returns how many of the QSOs in the cube's cell at `day`, `hour`, `band`
// and `state` have the mode `mode`; of kNone, those that name none.
Count countOfMode(const Tally& tally, QsoMode mode, int day, int hour,
                  BandIndex band, StateIndex state);

// Counts every QSO that `qsos` gives, writes the progress marks, rolls the
// counts up by band and state, and keeps the tally by call sign, rolled up
// too, when the charts by call sign are drawn. Throws IoError when a read
// fails.
void runTally(QsoReader& qsos, Tally& tally, ProgressSink& progress);

}  // namespace vwv

#endif  // VWV_TALLY_TALLY_H_
