#include "report/area_time_chart.h"

#include "report/report_cells.h"

namespace vwv {

namespace {

constexpr std::string_view kHourRule =
    "------------------------------------------------------------------------"
    "----------";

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
                  StateIndex last, BandIndex band, int startHour, int day) {
  Count rowTotal = 0;
  for (int j = 0; j < kHoursPerDay; ++j) {
    const Count value =
        slotRangeAt(cube, day, columnHour(startHour, j), band, first, last);
    if (value == 0) {
      out.append("  -");
    } else {
      formatInt(out, value, 3);
    }
    rowTotal += value;
  }
  out.append("|");
  formatInt(out, rowTotal, 4);
  appendLine(out);
}

// Appends the SUM row and the row of running three-hour totals.
void writeSumRows(std::string& out, const QsoCube& cube, BandIndex band,
                  int startHour, int day) {
  Count sums[kHoursPerDay];
  Count dayTotal = 0;
  out.append("SUM|");
  for (int j = 0; j < kHoursPerDay; ++j) {
    sums[j] = slotRangeAt(cube, day, columnHour(startHour, j), band, 1,
                          kUnknownState);
    formatInt(out, sums[j], 3);
    dayTotal += sums[j];
  }
  out.append("|");
  formatInt(out, dayTotal, 4);
  appendLine(out);

  out.append(10, ' ');
  Count running = 0;
  for (int j = 0; j < kHoursPerDay; ++j) {
    running += sums[j];
    if (j % 3 == 2) {
      formatInt(out, running, 3);
      out.append(6, ' ');
    }
  }
  appendLine(out);
}

void writeDayBlock(std::string& out, const QsoCube& cube, BandIndex band,
                   int startHour, int day) {
  out.append("-day ");
  formatInt(out, day);
  appendLine(out, "-");
  writeHourHeader(out, startHour);
  appendLine(out, kHourRule);
  for (const Area& area : kAreaTable) {
    out.append(area.rowLabel);
    writeTimeRow(out, cube, area.first, area.last, band, startHour, day);
  }
  appendLine(out, kHourRule);
  writeSumRows(out, cube, band, startHour, day);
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

void writeHourHeader(std::string& out, int startHour) {
  out.append("    ");
  for (int j = 0; j < kHoursPerDay; ++j)
    formatInt(out, columnHour(startHour, j), 3);
  appendLine(out);
}

void writeAreaTimeChart(std::string& out, const Tally& tally) {
  appendLine(out, " W.VE Area Time Chart ");
  appendLine(out);
  const int startHour = chartStartHour(tally);
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    if (bandTotal(tally, b) == 0) continue;
    out.append(" ------ ");
    out.append(bandLabel(b));
    appendLine(out, "MHz ------");
    appendLine(out);
    for (int d = 1; d <= tally.contestDay; ++d)
      writeDayBlock(out, tally.cube, b, startHour, d);
    appendLine(out);
  }
}

}  // namespace vwv
