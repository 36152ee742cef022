#ifndef VWV_LOGINPUT_CABRILLO_LINE_H_
#define VWV_LOGINPUT_CABRILLO_LINE_H_

#include <string_view>

#include "loginput/qso_fields.h"

namespace vwv {

// Returns true when `line` is a QSO line: it begins with "QSO:", in any case
// of letters.
bool isCabrilloQsoLine(std::string_view line);

// Decodes the band, day, hour, exchange and worked call of a Cabrillo QSO
// line: by the template's columns when the line sits on them, else by its
// blank-separated fields.
QsoFields decodeCabrilloLine(std::string_view line);

// The two ways of reading a line, which the date of the first QSO also uses.

// The fields of a Cabrillo QSO line that the tally reads, as views into the
// line; a field the line lacks is empty.
struct CabrilloFields {
  std::string_view frequency;
  std::string_view date;  // yyyy-mm-dd
  std::string_view time;  // hhmm
  std::string_view exch;  // the received exchange
  std::string_view call;  // the worked call
  std::string_view mode{};
};

// Returns true when the QSO line sits on the 80-column template: it has at
// least 74 characters, blanks in columns 14 and 25 around a date in columns
// 15 to 24 that holds none, a blank in column 73 and none in column 74,
// where the received exchange starts.
bool isOnCabrilloTemplate(std::string_view line);

// Splits a QSO line at its runs of blanks after "QSO:": frequency, mode, date,
// time, the sender's call, then the sent and received parts. The received
// exchange is the last field after the time, or the one before it when the
// last is a lone transmitter number "0" or "1" on a line of at least eleven
// fields; the worked call is the first field after the sender's call that
// has the form of a call sign.
CabrilloFields splitCabrilloFields(std::string_view line);

}  // namespace vwv

#endif  // VWV_LOGINPUT_CABRILLO_LINE_H_
