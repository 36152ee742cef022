#include "loginput/log_facts.h"

#include <cstdint>

#include "loginput/adif_reader.h"
#include "loginput/cabrillo_line.h"
#include "loginput/field_decoding.h"
#include "loginput/line_reader.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// The facts come before the first QSO, mostly in the log's first block.
constexpr std::size_t kBlockSize = 4096;

std::string keptValue(std::string_view value) {
  return std::string(trimBlanks(value.substr(0, kKeptFactText)));
}

// Takes the value of the header line `line` when it is the header `tag` and
// `value` has none yet.
void takeHeader(std::string_view line, std::string_view tag,
                std::string& value) {
  if (!value.empty() || !startsWithCapitals(line, tag)) return;
  value = keptValue(line.substr(tag.size()));
}

LogFacts readLineFacts(ByteSource& log, const LogDetection& detection,
                       FieldSpan date) {
  LineReader reader(log, kBlockSize);
  // As the tally does: the lines detection read are no part of the body.
  for (std::uint64_t line = 0; line < detection.linesRead; ++line)
    reader.readLine();
  const LogKind kind = detection.kind;
  LogFacts facts;
  while (!reader.endOfLog()) {
    const std::string_view line = reader.readLine();
    if (isQsoLine(kind, line)) {
      const bool split =
          kind == LogKind::kCabrillo && !isOnCabrilloTemplate(line);
      facts.firstDate = parseDate(
          split ? splitCabrilloFields(line).date : fieldText(line, date), true);
      break;
    }
    if (kind == LogKind::kCabrillo) {
      takeHeader(line, "CALLSIGN:", facts.station);
      takeHeader(line, "CONTEST:", facts.contest);
    }
  }
  return facts;
}

// Reads the log's first record as the count does: what came before an
// <EOH> was a header.
LogFacts readAdifFacts(ByteSource& log) {
  AdifFirstRecord first;
  AdifReader reader(log, kBlockSize, &first);
  QsoFields qso{};
  reader.readRecord(qso);
  LogFacts facts;
  const std::optional<std::string>& station =
      first.stationCallsign && !first.stationCallsign->empty()
          ? first.stationCallsign
          : first.op;
  facts.station = station.value_or("");
  facts.contest = first.contestId.value_or("");
  if (first.qsoDate) facts.firstDate = parseDate(*first.qsoDate, false);
  return facts;
}

// Returns the number of the `count` digits at `text`; -1 when one is no
// digit.
int digitsValue(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isAsciiDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

LogFacts readLogFacts(ByteSource& log, const LogDetection& detection,
                      FieldSpan date) {
  return detection.kind == LogKind::kAdif ? readAdifFacts(log)
                                          : readLineFacts(log, detection, date);
}

std::optional<std::chrono::year_month_day> parseDate(std::string_view text,
                                                     bool dashed) {
  const std::size_t dash = dashed ? 1 : 0;
  if (text.size() != 8 + 2 * dash ||
      (dashed && (text[4] != '-' || text[7] != '-')))
    return std::nullopt;
  const int year = digitsValue(text, 0, 4);
  const int month = digitsValue(text, 4 + dash, 2);
  const int day = digitsValue(text, 6 + 2 * dash, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace vwv
