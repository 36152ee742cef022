#include "report/counts_csv.h"

#include <array>
#include <span>

#include "loginput/adif_record.h"
#include "loginput/text_primitives.h"
#include "report/format_int.h"
#include "report/report_cells.h"

namespace vwv {

namespace {

void appendTwoDigits(std::string& out, unsigned value) {
  out.push_back(char('0' + value / 10 % 10));
  out.push_back(char('0' + value % 10));
}

// Appends the start of the hour `hour` of contest day `day` as ISO 8601,
// "2024-02-17T05:00Z": the n-th 24 hours from the first QSO line's hour on
// its date. Nothing when that date or hour is not known.
void appendCellUtc(std::string& out, const Tally& tally, const LogFacts& facts,
                   int day, int hour) {
  const int start = tally.startHour;
  if (!facts.firstDate || start < 0 || start >= kHoursPerDay) return;
  const int fromFirstMidnight = start + (day - 1) * kHoursPerDay +
                                (hour - start + kHoursPerDay) % kHoursPerDay;
  const std::chrono::year_month_day date(
      std::chrono::sys_days(*facts.firstDate) +
      std::chrono::days(fromFirstMidnight / kHoursPerDay));
  const int year = int(date.year());
  if (year < 0 || year > 9999) return;
  appendTwoDigits(out, unsigned(year / 100));
  appendTwoDigits(out, unsigned(year % 100));
  out.push_back('-');
  appendTwoDigits(out, unsigned(date.month()));
  out.push_back('-');
  appendTwoDigits(out, unsigned(date.day()));
  out.push_back('T');
  appendTwoDigits(out, unsigned(hour));
  out.append(":00Z");
}

}  // namespace

std::string renderCountsCsv(const Tally& tally, std::string_view logName,
                            const LogFacts& facts) {
  std::string out = countsCsvHeader();
  appendCountsCsvRows(out, tally, logName, facts);
  return out;
}

std::string countsCsvHeader() {
  std::string out;
  appendLine(out,
             "log,station,contest,utc,day,hour,band,band_mhz,state,area,"
             "counted_by,mode,qsos");
  return out;
}

void appendCsvText(std::string& out, std::string_view text) {
  const bool formula = !text.empty() && (text[0] == '=' || text[0] == '+' ||
                                         text[0] == '-' || text[0] == '@');
  if (!formula && text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back('"');
  if (formula) out.push_back('\'');
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

namespace {

// A row's cell of the cube: its slot, and the state and area it names.
struct RowCell {
  StateIndex slot;
  std::string_view state;  // empty for a count by call sign
  std::string_view area;
};

// The bands with rows, by frequency; the catch-all band, which is no one
// band, has none.
constexpr std::array<BandIndex, kBandCount - 1> kBandsByFrequency{
    0, 1, 11, 2, 12, 3, 13, 4, 14, 5, 6, 7, 8, 9};

// Appends a row for each mode of each cell of the cube of `counts` at the
// slots of `cells` that holds QSOs, `source` (the log's texts) first and
// `countedBy` and the mode before the count, in time order as the rows of
// the tally by exchange.
void appendCubeRows(std::string& out, std::string_view source,
                    const Tally& tally, const LogFacts& facts,
                    const Tally& counts, std::span<const RowCell> cells,
                    std::string_view countedBy) {
  // Each day's hours from the first QSO's hour on, as the Area time chart
  // has them: so the rows of a contest that crosses 00:00 UTC come in time
  // order.
  const int first = tally.startHour >= 0 && tally.startHour < kHoursPerDay
                        ? tally.startHour
                        : 0;
  for (int d = 1; d <= tally.contestDay; ++d) {
    for (int column = 0; column < kHoursPerDay; ++column) {
      const int h = (first + column) % kHoursPerDay;
      for (const BandIndex b : kBandsByFrequency) {
        for (const RowCell& cell : cells) {
          if (counts.cube.at(d, h, b, cell.slot) == 0) continue;
          for (std::size_t m = 0; m < kModeCount; ++m) {
            const Count count =
                countOfMode(counts, QsoMode(m), d, h, b, cell.slot);
            if (count == 0) continue;
            out.append(source);
            appendCellUtc(out, tally, facts, d, h);
            out.push_back(',');
            formatInt(out, d);
            out.push_back(',');
            formatInt(out, h);
            out.push_back(',');
            out.append(adifBandName(b));
            out.push_back(',');
            // One decimal always, so that the column is read as one type.
            const std::string_view mhz = bandMhz(b);
            out.append(mhz);
            if (mhz.find('.') == std::string_view::npos) out.append(".0");
            out.push_back(',');
            out.append(cell.state);
            out.push_back(',');
            out.append(cell.area);
            out.push_back(',');
            out.append(countedBy);
            out.push_back(',');
            out.append(modeCode(QsoMode(m)));
            out.push_back(',');
            formatInt(out, count);
            out.append(kEol);
          }
        }
      }
    }
  }
}

// The states in State chart order, and the areas in Area chart order each
// counted by call sign in its first slot.
std::array<RowCell, kKnownStateCount> stateCells() {
  std::array<RowCell, kKnownStateCount> cells{};
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    cells[std::size_t(s - 1)] = {s, trimBlanks(stateLabel(s)),
                                 areaName(*areaOf(s))};
  return cells;
}

std::array<RowCell, kAreaTable.size()> areaCells() {
  std::array<RowCell, kAreaTable.size()> cells{};
  for (std::size_t a = 0; a < kAreaTable.size(); ++a)
    cells[a] = {kAreaTable[a].first, {}, areaName(kAreaTable[a])};
  return cells;
}

}  // namespace

// The labels are letters and digits: only the log's own texts are quoted.
void appendCountsCsvRows(std::string& out, const Tally& tally,
                         std::string_view logName, const LogFacts& facts) {
  std::string source;
  appendCsvText(source, logName);
  source.push_back(',');
  appendCsvText(source, facts.station);
  source.push_back(',');
  appendCsvText(source, facts.contest);
  source.push_back(',');
  appendCubeRows(out, source, tally, facts, tally, stateCells(), "exchange");
  if (tally.byCall)
    appendCubeRows(out, source, tally, facts, *tally.byCall, areaCells(),
                   "call sign");
}

}  // namespace vwv
