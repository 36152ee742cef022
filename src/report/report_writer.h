#ifndef VWV_REPORT_REPORT_WRITER_H_
#define VWV_REPORT_REPORT_WRITER_H_

#include <string>
#include <string_view>

#include "tally/tally.h"

namespace vwv {

// Returns the whole report for a counted log named `logName`: the title,
// the State chart, the Area chart and the Area time chart, then, when the
// tally has one by call sign, its Area chart and Area time chart; every
// line ended by CR LF.
std::string renderReport(const Tally& tally, std::string_view logName);

}  // namespace vwv

#endif  // VWV_REPORT_REPORT_WRITER_H_
