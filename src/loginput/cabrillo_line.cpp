#include "loginput/cabrillo_line.h"

#include <cstdint>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
#include "loginput/column_line.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// The span of `part` within the field `whole`, both given as line columns.
constexpr FieldSpan spanWithin(FieldSpan part, FieldSpan whole) {
  return {std::int16_t(part.start - whole.start + 1), part.width};
}

// Where the template's columns place the day within the date and the hour
// within the time: a split field is read as the template's would be.
constexpr FieldSpan kDayInDate =
    spanWithin(kCabrilloLayout.day, kCabrilloLayout.date);
constexpr FieldSpan kHourInTime =
    spanWithin(kCabrilloLayout.hour, kCabrilloLayout.time);

}  // namespace

QsoFields decodeCabrilloLine(std::string_view line) {
  if (isOnCabrilloTemplate(line))
    return decodeColumnLine(LogKind::kCabrillo, kCabrilloLayout, line);
  const CabrilloFields fields = splitCabrilloFields(line);
  const std::string_view exch = trimBlanks(fields.exch);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime), lookupExchange(exch), exch};
}

}  // namespace vwv
