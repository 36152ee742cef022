/*
 * Writes the hourly QSO counts as HTML tables, one for each HF band with QSOs, with the call areas
 * down the side and the hours of all contest days across. A first pass finds the largest cell,
 * which sets the colour scale for all bands; each table is then appended as head, area rows and
 * SUM row. These three walk the days and columns in the same order and take the hour from
 * columnHour with the same start hour. That agreement is what keeps a count under its hour, so a
 * change to one loop must be made in all.
 */
#include "report/html_time_chart.h"

#include <algorithm>

#include "report/area_time_chart.h"
#include "report/count_scale.h"
#include "report/format_int.h"
#include "report/html_pieces.h"
#include "report/html_shading.h"

namespace vwv {

namespace {

// Visits each band, day, hour and area that a table can show, so no shaded cell lies above the
// scale. Hours go in clock order here, since the order does not matter to a maximum. SUM cells are
// left out because they are not shaded.
Count largestCell(const Tally& tally) {
  Count largest = 0;
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    for (int d = 1; d <= tally.contestDay; ++d) {
      for (int h = 0; h < kHoursPerDay; ++h) {
        for (const Area& area : kAreaTable) {
          largest = std::max(
              largest, slotRangeAt(tally.cube, d, h, b, area.first, area.last));
        }
      }
    }
  }
  return largest;
}

// Each day adds 24 columns between the area's and the total's: two days make rows of 1 + 48 + 1 =
// 50 cells. The 24 written in the spans must agree with kHoursPerDay, by which the loops count.
void appendHead(std::string& out, int days, int startHour) {
  out.append("<colgroup><col class=\"area\"></colgroup>");
  for (int d = 1; d <= days; ++d)
    out.append("<colgroup class=\"day\" span=\"24\"></colgroup>");
  out.append(
      "<colgroup><col class=\"total\"></colgroup>\n<thead><tr><td></td>");
  for (int d = 1; d <= days; ++d) {
    out.append("<th colspan=\"24\">Day ");
    formatInt(out, d);
    out.append("</th>");
  }
  out.append("<td></td></tr>\n<tr><th>UTC</th>");
  for (int d = 1; d <= days; ++d) {
    for (int j = 0; j < kHoursPerDay; ++j) {
      out.append("<th>");
      // With a start hour of 22 the headings run 22, 23, 0, 1 and so on to 21, all under the same
      // day.
      formatInt(out, columnHour(startHour, j));
      out.append("</th>");
    }
  }
  out.append("<th>all</th></tr></thead>\n");
}

void appendAreaRow(std::string& out, const Tally& tally, const Area& area,
                   BandIndex band, int startHour, const CountScale& scale) {
  out.append("<tr><th>");
  out.append(areaName(area));
  out.append("</th>");
  Count total = 0;
  for (int d = 1; d <= tally.contestDay; ++d) {
    for (int j = 0; j < kHoursPerDay; ++j) {
      const Count count = slotRangeAt(tally.cube, d, columnHour(startHour, j),
                                      band, area.first, area.last);
      // The total is added up from the very counts the row shows, so it leaves out the unknown
      // slot, unlike the SUM row's total.
      total += count;
      // A cell's end tag is implied by the next cell; left out, it keeps
      // the page of a big log well under 300 KB.
      if (count == 0) {
        out.append("<td data-count=\"0\">");
        continue;
      }
      out.append("<td class=\"");
      appendShadeClass(out, scale, count);
      out.push_back('"');
      appendNumberAttribute(out, "data-count", count);
      out.push_back('>');
      formatInt(out, count);
    }
  }
  out.append("<td class=\"sum\">");
  formatInt(out, total);
  out.append("</td></tr>\n");
}

// The SUM row counts every slot, the unknown one included, as the text
// chart's SUM row does.
void appendSumRow(std::string& out, const Tally& tally, BandIndex band,
                  int startHour) {
  out.append("<tfoot><tr><th>SUM</th>");
  for (int d = 1; d <= tally.contestDay; ++d) {
    for (int j = 0; j < kHoursPerDay; ++j) {
      out.append("<td>");
      // An hour with 3 QSOs in the areas and 1 in the unknown slot shows 4, one more than the
      // cells above it add up to.
      formatInt(out, slotRangeAt(tally.cube, d, columnHour(startHour, j), band,
                                 1, kUnknownState));
      out.append("</td>");
    }
  }
  out.append("<td class=\"sum\">");
  formatInt(out, bandTotal(tally, band));
  out.append("</td></tr></tfoot>\n");
}

}  // namespace

void writeHtmlTimeChart(std::string& out, const Tally& tally,
                        const PageSection& section) {
  appendSectionStart(out, section);
  const CountScale scale(largestCell(tally));
  const int startHour = chartStartHour(tally);
  // Puts the legend before the first table only, and picks the closing message when no band had
  // QSOs.
  bool anyBand = false;
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    if (bandTotal(tally, b) == 0) continue;
    if (!anyBand) appendLegend(out, scale, "QSOs in the hour");
    anyBand = true;
    // A heatmap wider than the screen scrolls in its box, which takes the
    // keyboard's focus for it.
    out.append(
        "<div class=\"scroll\" tabindex=\"0\" role=\"region\" "
        "aria-label=\"");
    out.append(bandName(b));
    out.append(" by hour");
    out.append(section.regionSuffix);
    // The number of days ends the class name: two days give "heat days2".
    out.append("\">\n<table class=\"heat days");
    formatInt(out, tally.contestDay);
    out.append("\">\n<caption><b>");
    out.append(bandName(b));
    out.append("</b> ");
    appendQsos(out, bandTotal(tally, b));
    out.append("</caption>\n");
    appendHead(out, tally.contestDay, startHour);
    out.append("<tbody>\n");
    for (const Area& area : kAreaTable)
      appendAreaRow(out, tally, area, b, startHour, scale);
    out.append("</tbody>\n");
    appendSumRow(out, tally, b, startHour);
    out.append("</table>\n</div>\n");
  }
  if (!anyBand) out.append("<p>No QSOs on the HF bands.</p>\n");
  out.append("</section>\n");
}

}  // namespace vwv
