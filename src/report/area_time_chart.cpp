#include "report/area_time_chart.h"

#include <algorithm>

#include "report/report_cells.h"

namespace vwv {

namespace {

// An hour cell is three characters wide, or four in a wide band section; a
// row or day total one more.
constexpr int kNarrowCell = 3;
constexpr int kWideCell = 4;

// Appends the rule of a day block, one character longer than its rows.
void appendRule(std::string& out, int cell) {
  appendLine(out, std::string(25 * std::size_t(cell) + 7, '-'));
}

// Returns the QSOs of contest day `day` on band `band`, over all hours and
// slots, the unknown slot included.
Count dayBandTotal(const QsoCube& cube, int day, BandIndex band) {
  Count total = 0;
  for (int h = 0; h < kHoursPerDay; ++h)
    total += slotRangeAt(cube, day, h, band, 1, kUnknownState);
  return total;
}

// Appends the 24 hour cells and the row total of the slots `first`..`last`
// on band `band` and contest day `day`, and ends the line.
void writeTimeRow(std::string& out, const QsoCube& cube, StateIndex first,
                  StateIndex last, BandIndex band, int startHour, int day,
                  int cell) {
  Count rowTotal = 0;
  for (int j = 0; j < kHoursPerDay; ++j) {
    const Count value =
        slotRangeAt(cube, day, columnHour(startHour, j), band, first, last);
    if (value == 0) {
      out.append(std::size_t(cell - 1), ' ');
      out.append("-");
    } else {
      formatInt(out, value, cell);
    }
    rowTotal += value;
  }
  out.append("|");
  formatInt(out, rowTotal, cell + 1);
  appendLine(out);
}

// Appends the SUM row and the row of running three-hour totals, each of
// which ends under the third hour of its group.
void writeSumRows(std::string& out, const QsoCube& cube, BandIndex band,
                  int startHour, int day, int cell) {
  Count sums[kHoursPerDay];
  Count dayTotal = 0;
  out.append("SUM|");
  for (int j = 0; j < kHoursPerDay; ++j) {
    sums[j] = slotRangeAt(cube, day, columnHour(startHour, j), band, 1,
                          kUnknownState);
    formatInt(out, sums[j], cell);
    dayTotal += sums[j];
  }
  out.append("|");
  formatInt(out, dayTotal, cell + 1);
  appendLine(out);

  const auto width = std::size_t(cell);
  out.append(4 + 2 * width, ' ');
  Count running = 0;
  for (int j = 0; j < kHoursPerDay; ++j) {
    running += sums[j];
    if (j % 3 == 2) {
      formatInt(out, running, cell);
      out.append(2 * width, ' ');
    }
  }
  appendLine(out);
}

void writeDayBlock(std::string& out, const QsoCube& cube, BandIndex band,
                   int startHour, int day, int cell) {
  out.append("-day ");
  formatInt(out, day);
  appendLine(out, "-");
  writeHourHeader(out, startHour, cell);
  appendRule(out, cell);
  for (const Area& area : kAreaTable) {
    out.append(area.rowLabel);
    writeTimeRow(out, cube, area.first, area.last, band, startHour, day, cell);
  }
  appendRule(out, cell);
  writeSumRows(out, cube, band, startHour, day, cell);
  appendLine(out);
}

}  // namespace

int chartStartHour(const Tally& tally) {
  return tally.startHour >= 0 && tally.startHour < kHoursPerDay
             ? tally.startHour
             : 0;
}

Count slotRangeAt(const QsoCube& cube, int day, int hour, BandIndex band,
                  StateIndex first, StateIndex last) {
  Count sum = 0;
  for (StateIndex s = first; s <= last; ++s) sum += cube.at(day, hour, band, s);
  return sum;
}

Count bandTotal(const Tally& tally, BandIndex band) {
  Count total = 0;
  for (int d = 1; d <= tally.contestDay; ++d)
    total += dayBandTotal(tally.cube, d, band);
  return total;
}

bool isWideSection(const Tally& tally, BandIndex band) {
  // An area cell is at most its hour's SUM cell, and a row total at most the
  // day total, which is the last and largest running total: an hour of 100
  // QSOs or a day of 1,000 is what fills a narrow cell.
  for (int d = 1; d <= tally.contestDay; ++d) {
    Count largestHour = 0;
    for (int h = 0; h < kHoursPerDay; ++h)
      largestHour = std::max(
          largestHour, slotRangeAt(tally.cube, d, h, band, 1, kUnknownState));
    if (largestHour >= 100 || dayBandTotal(tally.cube, d, band) >= 1000)
      return true;
  }
  return false;
}

void writeHourHeader(std::string& out, int startHour, int cell) {
  out.append("    ");
  for (int j = 0; j < kHoursPerDay; ++j)
    formatInt(out, columnHour(startHour, j), cell);
  appendLine(out);
}

void writeAreaTimeChart(std::string& out, const Tally& tally,
                        std::string_view title) {
  appendLine(out, title);
  appendLine(out);
  const int startHour = chartStartHour(tally);
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    if (bandTotal(tally, b) == 0) continue;
    const int cell = isWideSection(tally, b) ? kWideCell : kNarrowCell;
    out.append(" ------ ");
    out.append(bandLabel(b));
    appendLine(out, "MHz ------");
    appendLine(out);
    for (int d = 1; d <= tally.contestDay; ++d)
      writeDayBlock(out, tally.cube, b, startHour, d, cell);
    appendLine(out);
  }
}

}  // namespace vwv
