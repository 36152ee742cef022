/*
 * Counts the QSOs of each call area on each HF band, then writes them as an HTML table with a bar
 * in each cell that has QSOs. writeHtmlAreaChart works in two passes, since no bar can be drawn
 * until the largest count is known. Band cells and total cells have separate largest counts, so
 * the totals do not shrink the band bars.
 */
#include "report/html_area_chart.h"

#include <algorithm>
#include <cstdint>

#include "report/area_chart.h"
#include "report/format_int.h"
#include "report/html_pieces.h"

namespace vwv {

namespace {

// The bands take columns 0 to kHfBandCount - 1, so the row's total goes one past them.
constexpr int kTotalColumn = kHfBandCount;

// Returns the bar's length in percent of its cell, rounded up, so that the
// smallest count still shows.
std::uint64_t barPercent(Count count, Count largest) {
  // `largest` must not be 0. A count of 1 against 600 gives (100 + 599) / 600 = 1 percent, where
  // plain division would give 0.
  return (std::uint64_t(count) * 100 + largest - 1) / largest;
}

void appendBarCell(std::string& out, Count count, Count largest, bool total) {
  out.append(total ? "<td class=\"total\"" : "<td");
  appendNumberAttribute(out, "data-count", count);
  out.push_back('>');
  // A zero count leaves before the division in barPercent; past here `largest` is at least
  // `count`, so at least 1.
  if (count == 0) {
    out.append("&ndash;</td>");
    return;
  }
  formatInt(out, count);
  out.append("<div style=\"width:");
  formatInt(out, std::int64_t(barPercent(count, largest)));
  out.append("%\"></div></td>");
}

}  // namespace

void writeHtmlAreaChart(std::string& out, const BandStateTable& table,
                        const PageSection& section) {
  Count counts[kAreaTable.size()][kHfBandCount + 1] = {};
  Count bandLargest = 0;
  Count totalLargest = 0;
  for (std::size_t a = 0; a < kAreaTable.size(); ++a) {
    for (BandIndex b = 0; b < kHfBandCount; ++b) {
      const Count count =
          slotRangeCount(table, b, kAreaTable[a].first, kAreaTable[a].last);
      counts[a][b] = count;
      counts[a][kTotalColumn] += count;
      bandLargest = std::max(bandLargest, count);
    }
    totalLargest = std::max(totalLargest, counts[a][kTotalColumn]);
  }

  // A table, so that its columns narrow with the screen and each number
  // keeps its size; the bars are drawn in the cells.
  appendSectionStart(out, section);
  out.append(
      "<table class=\"bars\"><colgroup><col class=\"area\"></colgroup>\n"
      "<thead><tr><td></td>");
  for (int column = 0; column <= kTotalColumn; ++column) {
    out.append("<th scope=\"col\">");
    out.append(column == kTotalColumn ? "all HF bands"
                                      : bandName(BandIndex(column)));
    out.append("</th>");
  }
  out.append("</tr></thead>\n<tbody>\n");
  for (std::size_t a = 0; a < kAreaTable.size(); ++a) {
    out.append("<tr><th scope=\"row\">");
    out.append(areaName(kAreaTable[a]));
    out.append("</th>");
    for (int column = 0; column <= kTotalColumn; ++column) {
      const bool total = column == kTotalColumn;
      appendBarCell(out, counts[a][column], total ? totalLargest : bandLargest,
                    total);
    }
    out.append("</tr>\n");
  }
  out.append("</tbody></table>\n</section>\n");
}

}  // namespace vwv
