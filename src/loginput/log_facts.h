#ifndef VWV_LOGINPUT_LOG_FACTS_H_
#define VWV_LOGINPUT_LOG_FACTS_H_

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "loginput/byte_source.h"
#include "loginput/log_kind.h"
#include "loginput/text_primitives.h"

namespace vwv {

// What a log says of itself before its first QSO and in it: what tells its
// counts apart from those of other logs.
struct LogFacts {
  std::string station;  // the call sign of the station; empty when none
  std::string contest;  // the contest's name; empty when none
  // The date of the first QSO line; nothing when it cannot be read.
  std::optional<std::chrono::year_month_day> firstDate;
};

// Reads the facts of the log `log` of the layout detection found, from its
// start up to its first QSO line or ADIF record: of Cabrillo, the headers
// CALLSIGN: and CONTEST: (the first of each, in any letter case) and the
// first QSO line's date; of the Vexo export, that date; of ADIF, the first
// record's STATION_CALLSIGN (or else OPERATOR), CONTEST_ID and QSO_DATE.
// `date` is where the layout puts the date of a QSO line; a header table
// has none with its year. Values are trimmed of blanks. Throws IoError when
// a read fails.
LogFacts readLogFacts(ByteSource& log, const LogDetection& detection,
                      FieldSpan date);

// Returns the date of the text "yyyy-mm-dd" (`dashed`) or "yyyymmdd";
// nothing for any other text or a day that no month has.
std::optional<std::chrono::year_month_day> parseDate(std::string_view text,
                                                     bool dashed);

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_FACTS_H_
