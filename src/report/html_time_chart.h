#ifndef VWV_REPORT_HTML_TIME_CHART_H_
#define VWV_REPORT_HTML_TIME_CHART_H_

#include <string>

#include "report/html_pieces.h"
#include "tally/tally.h"

namespace vwv {

// Appends the Area time chart as the section `section`, in heatmaps: for
// each HF band with QSOs, one
// table of the call areas by the hours of the contest days side by side,
// the hours in the text chart's order from the start hour, the cells shaded
// on one scale for all bands with their counts inside. Every cell carries
// its count in `data-count`; a row ends with the area's total and the SUM
// row gives each hour's QSOs.
void writeHtmlTimeChart(std::string& out, const Tally& tally,
                        const PageSection& section);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_TIME_CHART_H_
