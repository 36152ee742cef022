#ifndef VWV_REPORT_HTML_STATE_MAP_H_
#define VWV_REPORT_HTML_STATE_MAP_H_

#include <array>
#include <string>

#include "tally/qso_cube.h"

namespace vwv {

// QSOs of each known state and province, by slot (1..64; 0 is unused).
using StateCounts = std::array<Count, std::size_t(kKnownStateCount) + 1>;

// Returns the State chart's row totals: each state's QSOs on the HF bands.
StateCounts allBandCounts(const BandStateTable& table);

// Returns the State chart's column of HF band `band`.
StateCounts bandCounts(const BandStateTable& table, BandIndex band);

// Returns the number of states and provinces with QSOs in `counts`.
int statesWorked(const StateCounts& counts);

// Appends the State chart as tile-grid maps: a large one of each state's
// QSOs on all HF bands, then a small one for each HF band, each kind with
// its legend, and under each map the states and provinces not worked, in
// the map's order. Every tile carries its count in `data-count` and says
// its label, band and count in its title.
void writeHtmlStateMaps(std::string& out, const BandStateTable& table);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_STATE_MAP_H_
