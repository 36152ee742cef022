#ifndef VWV_REPORT_OTHER_BANDS_H_
#define VWV_REPORT_OTHER_BANDS_H_

#include <cstdint>
#include <string>

#include "tally/tally.h"

namespace vwv {

// The QSO lines of a log on bands that the charts do not show.
struct OtherBands {
  std::uint64_t lines = 0;
  // Each such band with its lines, most first: "30 m (5), 17 m (3)"; the
  // lines of no band known here, or of one above 23 cm, are "another or no
  // band".
  std::string list;
};

// Returns the QSO lines of `tally` on bands the charts do not show.
OtherBands otherBands(const Tally& tally);

}  // namespace vwv

#endif  // VWV_REPORT_OTHER_BANDS_H_
