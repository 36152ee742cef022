#include "loginput/cabrillo_fields.h"

#include <algorithm>
#include <cstddef>

namespace vwv {

namespace {

constexpr std::size_t kExchColumn = 74;
constexpr std::size_t kQsoTagLength = 4;  // "QSO:"
// Fields of a line that ends in a transmitter number: frequency, mode, date,
// time, sent call, report and exchange, received call, report and exchange,
// transmitter.
constexpr std::size_t kFieldsWithTransmitter = 11;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isTransmitterNumber(std::string_view field) {
  return field == "0" || field == "1";
}

}  // namespace

bool isOnCabrilloTemplate(std::string_view line) {
  return line.size() >= kExchColumn && isBlank(line[kExchColumn - 2]) &&
         !isBlank(line[kExchColumn - 1]);
}

CabrilloFields splitCabrilloFields(std::string_view line) {
  CabrilloFields fields;
  std::string_view beforeLast;
  std::string_view last;
  std::size_t count = 0;
  std::size_t pos = std::min(kQsoTagLength, line.size());
  for (;;) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    const std::size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos])) ++pos;
    const std::string_view field = line.substr(start, pos - start);
    switch (count++) {
      case 0:
        fields.frequency = field;
        break;
      case 2:
        fields.date = field;
        break;
      case 3:
        fields.time = field;
        break;
      default:
        break;  // the mode, and the sent and received parts
    }
    beforeLast = last;
    last = field;
  }
  // Only a field after the time can be the received exchange.
  if (count > 4) {
    fields.exch = count >= kFieldsWithTransmitter && isTransmitterNumber(last)
                      ? beforeLast
                      : last;
  }
  return fields;
}

}  // namespace vwv
