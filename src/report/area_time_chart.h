#ifndef VWV_REPORT_AREA_TIME_CHART_H_
#define VWV_REPORT_AREA_TIME_CHART_H_

#include <string>

#include "tally/tally.h"

namespace vwv {

// Returns the QSOs of contest day `day` on band `band`, over all hours and
// slots, the unknown slot included.
Count dayBandTotal(const QsoCube& cube, int day, BandIndex band);

// Appends the hour header of a day block: the 24 hours from `startHour`.
void writeHourHeader(std::string& out, int startHour);

// Appends the 24 hour cells and the row total of the slots `first`..`last`
// on band `band` and contest day `day`, and ends the line.
void writeTimeRow(std::string& out, const QsoCube& cube, StateIndex first,
                  StateIndex last, BandIndex band, int startHour, int day);

// Appends the SUM row and the row of running three-hour totals.
void writeSumRows(std::string& out, const QsoCube& cube, BandIndex band,
                  int startHour, int day);

// Appends the Area time chart: for each HF band with QSOs, an hour-by-hour
// table per contest day whose columns start at the first QSO's hour.
void writeAreaTimeChart(std::string& out, const Tally& tally);

}  // namespace vwv

#endif  // VWV_REPORT_AREA_TIME_CHART_H_
