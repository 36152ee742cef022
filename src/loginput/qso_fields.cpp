#include "loginput/qso_fields.h"

#include <cstdint>

namespace vwv {

QsoFields decodeSplitCabrilloLine(std::string_view line) {
  const CabrilloFields fields = splitCabrilloFields(line);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime),
          lookupExchange(trimBlanks(fields.exch))};
}

}  // namespace vwv
