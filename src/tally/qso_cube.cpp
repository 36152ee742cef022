/*
 * Folds days and hours away, leaving a count per HF band and state slot; higher bands drop out,
 * and zero days give zeros.
 */
#include "tally/qso_cube.h"

namespace vwv {

BandStateTable rollUp(const QsoCube& cube, int contestDays) {
  BandStateTable table;
  for (int d = 1; d <= contestDays; ++d) {
    for (BandIndex b = 0; b < kHfBandCount; ++b) {
      for (StateIndex s = 1; s <= kUnknownState; ++s) {
        for (int h = 0; h < kHoursPerDay; ++h)
          table.add(b, s, cube.at(d, h, b, s));
      }
    }
  }
  return table;
}

}  // namespace vwv
