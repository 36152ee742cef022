#ifndef VWV_REPORT_STATE_CHART_H_
#define VWV_REPORT_STATE_CHART_H_

#include <string>
#include <string_view>

#include "tally/qso_cube.h"

namespace vwv {

// Appends the report's title lines for `logName` and the State chart: QSOs
// per known state and HF band, with row totals and a sum row.
void writeStateChart(std::string& out, const BandStateTable& table,
                     std::string_view logName);

}  // namespace vwv

#endif  // VWV_REPORT_STATE_CHART_H_
