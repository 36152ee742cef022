/*
 * Builds the report by letting three writers append to one string; the State chart goes first
 * because it writes the title lines.
 */
#include "report/report_writer.h"

#include "report/area_chart.h"
#include "report/area_time_chart.h"
#include "report/state_chart.h"

namespace vwv {

std::string renderReport(const Tally& tally, std::string_view logName) {
  std::string out;
  out.reserve(1 << 15);
  writeStateChart(out, tally.bandState, logName);
  writeAreaChart(out, tally.bandState);
  writeAreaTimeChart(out, tally);
  return out;
}

}  // namespace vwv
