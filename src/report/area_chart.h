#ifndef VWV_REPORT_AREA_CHART_H_
#define VWV_REPORT_AREA_CHART_H_

#include <string>
#include <string_view>

#include "tally/qso_cube.h"

namespace vwv {

// Returns the QSOs of the slots `first`..`last` on HF band `band`.
Count slotRangeCount(const BandStateTable& table, BandIndex band,
                     StateIndex first, StateIndex last);

// Appends the Area chart under the title `title`: QSOs per call area and HF
// band.
void writeAreaChart(std::string& out, const BandStateTable& table,
                    std::string_view title);

}  // namespace vwv

#endif  // VWV_REPORT_AREA_CHART_H_
