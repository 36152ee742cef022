#ifndef VWV_REPORT_HTML_REPORT_H_
#define VWV_REPORT_HTML_REPORT_H_

#include <string>
#include <string_view>

#include "loginput/log_facts.h"
#include "tally/tally.h"

namespace vwv {

// Returns the report as one self-contained HTML5 page for a counted log
// named `logName`: a title and a heading that name the log by its file's
// name, without its directory, after the station and the contest that
// `facts` names, and the log's counts, then the State chart as
// tile-grid maps, the Area chart as bars and the Area time chart as
// heatmaps, from the same counts as the text report, then, when the tally
// has one by call sign, a section of its bars and heatmaps. The page has inline
// CSS and SVG only, no script and no reference to anything outside it, and
// follows the reader's light or dark setting. The page of a watch's update,
// whose time `watchUpdate` gives, also reloads itself every few seconds and
// shows that time under its heading.
std::string renderHtmlReport(const Tally& tally, std::string_view logName,
                             const LogFacts& facts = {},
                             std::string_view watchUpdate = {});

}  // namespace vwv

#endif  // VWV_REPORT_HTML_REPORT_H_
