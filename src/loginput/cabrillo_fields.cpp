#include "loginput/cabrillo_fields.h"

#include <algorithm>

namespace vwv {

bool hasNoBlank(const char* at, std::size_t count) {
  return std::none_of(at, at + count, isBlank);
}

CabrilloFields scanCabrilloFields(std::string_view line) {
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
    const std::string_view field(line.data() + start, pos - start);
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
        break;
    }
    beforeLast = last;
    last = field;
  }
  // Only a field after the time can be the received exchange.
  constexpr std::size_t kFieldsToTime = 4;
  if (count > kFieldsToTime) {
    fields.exch = pickCabrilloExchange(
        last, [count] { return count; }, [beforeLast] { return beforeLast; });
  }
  return fields;
}

}  // namespace vwv
