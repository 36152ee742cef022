#include "loginput/qso_fields.h"

#include <cstdint>

namespace vwv {

QsoFields decodeSplitCabrilloLine(std::string_view line) {
  const CabrilloFields fields = splitCabrilloFields(line);
  const std::string_view exch = trimBlanks(fields.exch);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime), lookupExchange(exch), exch};
}

}  // namespace vwv
