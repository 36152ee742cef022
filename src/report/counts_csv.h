#ifndef VWV_REPORT_COUNTS_CSV_H_
#define VWV_REPORT_COUNTS_CSV_H_

#include <string>
#include <string_view>

#include "loginput/log_facts.h"
#include "tally/tally.h"

namespace vwv {

// Returns the counts the charts are made from as CSV (RFC 4180, CR LF): the
// header line, then one row for each cell of the cube that holds QSOs, for
// contest days 1 up to the counter, every band but the catch-all and every
// known state, in time order: sorted by day, the hours of each day from the
// first QSO's hour on, band and State chart order, counted by "exchange";
// then, when the tally has one by call sign, its rows in the same order,
// each with its call area, no state, counted by "call sign". Each row
// names the log `logName` and its station and contest from `facts`, and the
// start of the cell's hour in UTC from the first QSO line's date; hours are
// hours of the day, not chart columns.
std::string renderCountsCsv(const Tally& tally, std::string_view logName,
                            const LogFacts& facts);

// Returns the header line of renderCountsCsv, with its line end.
std::string countsCsvHeader();

// Appends the rows of renderCountsCsv, without the header, to `out`.
void appendCountsCsvRows(std::string& out, const Tally& tally,
                         std::string_view logName, const LogFacts& facts);

// Appends `text` as a CSV field: in double quotes, its quotes doubled, when
// it holds a comma, a quote or a line break or starts with "=", "+", "-" or
// "@", which a spreadsheet takes for a formula and which then gets a "'"
// before it.
void appendCsvText(std::string& out, std::string_view text);

}  // namespace vwv

#endif  // VWV_REPORT_COUNTS_CSV_H_
