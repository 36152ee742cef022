#ifndef VWV_REPORT_HTML_AREA_CHART_H_
#define VWV_REPORT_HTML_AREA_CHART_H_

#include <string>

#include "tally/qso_cube.h"

namespace vwv {

// Appends the Area chart as bars: for each call area one bar per HF band and
// one of its total, each with its number; the band bars share one scale.
// Every bar carries its count in `data-count` and says its area, band and
// count in its title.
void writeHtmlAreaChart(std::string& out, const BandStateTable& table);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_AREA_CHART_H_
