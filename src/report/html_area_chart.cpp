#include "report/html_area_chart.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "report/area_chart.h"
#include "report/format_int.h"
#include "report/html_pieces.h"

namespace vwv {

namespace {

// Chart units, one per pixel at full width: the area names, then a column
// for each HF band and one for the total.
constexpr int kWidth = 1200;
constexpr int kFirstColumn = 56;
constexpr int kColumnWidth = 163;
constexpr int kLongestBar = 112;
constexpr int kHeadHeight = 28;
constexpr int kRowPitch = 24;
constexpr int kBarHeight = 16;
constexpr int kTotalColumn = kHfBandCount;

int barLength(Count count, Count largest) {
  if (count == 0) return 0;
  // Rounded up, so that the smallest count still shows.
  return int((std::uint64_t(count) * kLongestBar + largest - 1) / largest);
}

void appendBar(std::string& out, int row, int column, Count count,
               Count largest, std::string_view areaText,
               std::string_view bandText) {
  const int x = kFirstColumn + column * kColumnWidth;
  const int y = kHeadHeight + row * kRowPitch;
  const int length = barLength(count, largest);
  out.append(column == kTotalColumn ? "<g class=\"total\"" : "<g");
  appendNumberAttribute(out, "data-count", count);
  out.push_back('>');
  appendCountTitle(out, areaText, bandText, count);
  if (length > 0) appendSvgRect(out, x, y, length, kBarHeight, 0);
  std::string number;
  formatInt(number, count);
  appendSvgText(out, x + length + 5, y + 12, count == 0 ? "&ndash;" : number);
  out.append("</g>\n");
}

}  // namespace

void writeHtmlAreaChart(std::string& out, const BandStateTable& table) {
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

  out.append("<section id=\"areas\">\n<h2>Area chart</h2>\n");
  out.append("<svg class=\"bars\" viewBox=\"0 0 ");
  formatInt(out, kWidth);
  out.push_back(' ');
  formatInt(out, kHeadHeight + int(kAreaTable.size()) * kRowPitch);
  out.append(
      "\" role=\"group\" aria-label=\"QSOs per call area and HF band\">\n"
      "<g class=\"head\">");
  for (int column = 0; column <= kTotalColumn; ++column) {
    appendSvgText(
        out, kFirstColumn + column * kColumnWidth, 16,
        column == kTotalColumn ? "all HF bands" : bandName(BandIndex(column)));
  }
  out.append("</g>\n");
  for (std::size_t a = 0; a < kAreaTable.size(); ++a) {
    const std::string_view name = areaName(kAreaTable[a]);
    const int row = int(a);
    out.append("<g class=\"head\">");
    appendSvgText(out, 0, kHeadHeight + row * kRowPitch + 12, name);
    out.append("</g>\n");
    for (int column = 0; column <= kTotalColumn; ++column) {
      const bool total = column == kTotalColumn;
      appendBar(out, row, column, counts[a][column],
                total ? totalLargest : bandLargest, name,
                total ? "all HF bands" : bandName(BandIndex(column)));
    }
  }
  out.append("</svg>\n</section>\n");
}

}  // namespace vwv
