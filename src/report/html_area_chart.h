#ifndef VWV_REPORT_HTML_AREA_CHART_H_
#define VWV_REPORT_HTML_AREA_CHART_H_

#include <string>

#include "report/html_pieces.h"
#include "tally/qso_cube.h"

namespace vwv {

// Appends the Area chart as the section `section`, a table of bars: for each
// call area a cell per HF band and one of its total, each with its number
// over its bar; the band bars share one scale. Every cell carries its count
// in `data-count`.
void writeHtmlAreaChart(std::string& out, const BandStateTable& table,
                        const PageSection& section);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_AREA_CHART_H_
