/*
 * Prints the title lines and one row for each known state, adding every count to its row's total
 * and its band's total on the way, so that the sum row needs no second pass over the table.
 */
#include "report/state_chart.h"

#include "report/report_cells.h"

namespace vwv {

void writeStateChart(std::string& out, const BandStateTable& table,
                     std::string_view logName) {
  appendLine(out, "  Vexo Break Down / W,VE conunter  Ver 0.8");
  out.append(29, ' ');
  out.append("logfile=");
  appendLine(out, logName);
  appendLine(out);
  appendLine(out, " W.VE State Chart ");
  appendLine(out);
  appendLine(out, kBandHeader);
  appendLine(out, kBandRule);

  Count columnTotals[kHfBandCount] = {};
  // The loop ends before the unknown slot, which is why its QSOs are missing from the sum row too.
  for (StateIndex s = 1; s <= kKnownStateCount; ++s) {
    out.append(stateLabel(s));
    out.append("|");
    Count rowTotal = 0;
    for (BandIndex b = 0; b < kHfBandCount; ++b) {
      const Count count = table.at(b, s);
      appendBandCell(out, count);
      rowTotal += count;
      columnTotals[b] += count;
    }
    out.append("|");
    formatInt(out, rowTotal, 4);
    appendLine(out);
  }
  appendLine(out, kBandRule);

  out.append("Sum|");
  std::uint64_t grandTotal = 0;
  for (const Count total : columnTotals) {
    formatInt(out, total, 4);
    out.append("  ");
    grandTotal += total;
  }
  // Two more blanks stand in place of the bar, and the grand total has no width, so it starts at
  // the same place whatever its length.
  out.append("  ");
  formatInt(out, std::int64_t(grandTotal));
  appendLine(out);
  appendLine(out);
  appendLine(out);
}

}  // namespace vwv
