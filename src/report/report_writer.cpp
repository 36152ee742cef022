/*
 * Builds the text report in one string, to which each chart writer appends its part in printing
 * order; the charts by call sign come last, after two empty lines.
 */
#include "report/report_writer.h"

#include "report/area_chart.h"
#include "report/area_time_chart.h"
#include "report/report_cells.h"
#include "report/state_chart.h"

namespace vwv {

std::string renderReport(const Tally& tally, std::string_view logName) {
  std::string out;
  out.reserve(1 << 15);
  writeStateChart(out, tally.bandState, logName);
  writeAreaChart(out, tally.bandState, " W.VE Area Chart ");
  writeAreaTimeChart(out, tally, " W.VE Area Time Chart ");
  // Tested before it is dereferenced below; without it the report ends here.
  if (tally.byCall) {
    appendLine(out);
    appendLine(out);
    writeAreaChart(out, tally.byCall->bandState,
                   " W.VE Area Chart by Call Sign ");
    writeAreaTimeChart(out, *tally.byCall,
                       " W.VE Area Time Chart by Call Sign ");
  }
  return out;
}

}  // namespace vwv
