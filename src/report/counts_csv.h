#ifndef VWV_REPORT_COUNTS_CSV_H_
#define VWV_REPORT_COUNTS_CSV_H_

#include <string>

#include "tally/tally.h"

namespace vwv {

// Returns the counts the charts are made from as CSV (RFC 4180, CR LF): the
// header "day,hour,band_mhz,state,area,qsos", then one row for each cell of
// the cube that holds QSOs, for contest days 1 up to the counter, every
// band but the catch-all and every known state, sorted by day, hour, band
// and State chart order. Hours are hours of the day, not chart columns.
std::string renderCountsCsv(const Tally& tally);

// Returns the header line of renderCountsCsv, with its line end.
std::string countsCsvHeader();

// Appends the rows of renderCountsCsv, without the header, to `out`.
void appendCountsCsvRows(std::string& out, const Tally& tally);

}  // namespace vwv

#endif  // VWV_REPORT_COUNTS_CSV_H_
