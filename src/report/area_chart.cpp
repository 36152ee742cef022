/*
 * Sums a band-by-state table into one text row per entry of kAreaTable, with a cell for each HF
 * band and a closing total.
 */
#include "report/area_chart.h"

#include "report/report_cells.h"

namespace vwv {

namespace {

// Appends the six band cells and the row total of the slots
// `first`..`last`, and ends the line.
void writeAreaRow(std::string& out, const BandStateTable& table,
                  StateIndex first, StateIndex last) {
  // Adds up only the HF cells shown, so QSOs on other bands are not in the total.
  Count rowTotal = 0;
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    const Count count = slotRangeCount(table, b, first, last);
    appendBandCell(out, count);
    rowTotal += count;
  }
  out.append("|");
  formatInt(out, rowTotal, 4);
  appendLine(out);
}

}  // namespace

Count slotRangeCount(const BandStateTable& table, BandIndex band,
                     StateIndex first, StateIndex last) {
  Count count = 0;
  // Both ends are included: first == last counts one slot, and first > last gives 0.
  for (StateIndex s = first; s <= last; ++s) count += table.at(band, s);
  return count;
}

void writeAreaChart(std::string& out, const BandStateTable& table,
                    std::string_view title) {
  appendLine(out, title);
  appendLine(out);
  appendLine(out, kBandHeader);
  appendLine(out, kBandRule);
  for (const Area& area : kAreaTable) {
    // The label opens the row that writeAreaRow goes on to fill and end.
    out.append(area.rowLabel);
    writeAreaRow(out, table, area.first, area.last);
  }
  appendLine(out, kBandRule);
  appendLine(out);
  appendLine(out);
}

}  // namespace vwv
