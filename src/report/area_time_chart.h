#ifndef VWV_REPORT_AREA_TIME_CHART_H_
#define VWV_REPORT_AREA_TIME_CHART_H_

#include <string>
#include <string_view>

#include "tally/tally.h"

namespace vwv {

// Returns the hour of day shown in column `column` (0..23) of a day block
// whose columns start at `startHour`.
inline int columnHour(int startHour, int column) {
  return (startHour + column) % kHoursPerDay;
}

// Returns the hour the columns of the day blocks start at: the first QSO's
// hour, or 0 when that is no hour of the day.
int chartStartHour(const Tally& tally);

// Returns the QSOs of the slots `first`..`last` on band `band` in hour
// `hour` of contest day `day`.
Count slotRangeAt(const QsoCube& cube, int day, int hour, BandIndex band,
                  StateIndex first, StateIndex last);

// Returns the QSOs on band `band` over every contest day of the log, the
// unknown slot included; the chart shows the bands where it is not zero.
Count bandTotal(const Tally& tally, BandIndex band);

// Returns whether band `band`'s section is written wide, with four-character
// cells: when an hour of a day block holds 100 QSOs or more, or a day 1,000
// or more, which three characters cannot show apart from their neighbours.
bool isWideSection(const Tally& tally, BandIndex band);

// Appends the hour header of a day block: the 24 hours from `startHour`, in
// cells `cell` characters wide.
void writeHourHeader(std::string& out, int startHour, int cell);

// Appends the Area time chart under the title `title`: for each HF band
// with QSOs, an hour-by-hour table per contest day whose columns start at
// the first QSO's hour.
void writeAreaTimeChart(std::string& out, const Tally& tally,
                        std::string_view title);

}  // namespace vwv

#endif  // VWV_REPORT_AREA_TIME_CHART_H_
