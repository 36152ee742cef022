#ifndef VWV_LOGINPUT_LOG_FACTS_H_
#define VWV_LOGINPUT_LOG_FACTS_H_

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vwv {

// What a log says of itself before its first QSO and in it: what tells its
// counts apart from those of other logs. Of Cabrillo, the headers CALLSIGN:
// and CONTEST: (the first of each, in any letter case) before the first QSO
// line, and that line's date; of the Vexo export, that date; of ADIF, the
// first record's STATION_CALLSIGN (or else OPERATOR), CONTEST_ID and
// QSO_DATE.
struct LogFacts {
  std::string station;  // the call sign of the station; empty when none
  std::string contest;  // the contest's name; empty when none
  // The date of the first QSO line; nothing when it cannot be read.
  std::optional<std::chrono::year_month_day> firstDate;
};

// The characters kept of a text of the facts: more than any call sign or
// contest name.
inline constexpr std::size_t kKeptFactText = 64;

// Returns the first kKeptFactText characters of `value`, trimmed of blanks.
std::string keptFactText(std::string_view value);

// Returns the date of the text "yyyy-mm-dd" (`dashed`) or "yyyymmdd";
// nothing for any other text or a day that no month has.
std::optional<std::chrono::year_month_day> parseDate(std::string_view text,
                                                     bool dashed);

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_FACTS_H_
