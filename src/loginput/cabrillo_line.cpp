#include "loginput/cabrillo_line.h"

#include <cstdint>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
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

// The fields of a line on the template, which is long enough to hold every
// column that is read.
QsoFields decodeTemplateLine(std::string_view line) {
  const char* const band = line.data() + kCabrilloLayout.band.start - 1;
  const std::string_view exch =
      trimBlanks(fieldText(line, kCabrilloLayout.exch));
  return {decodeCabrilloBandColumns(band[0], band[1]),
          parseIntField(line, kCabrilloLayout.day),
          parseIntField(line, kCabrilloLayout.hour), lookupExchange(exch),
          exch};
}

}  // namespace

QsoFields decodeCabrilloLine(std::string_view line) {
  if (isOnCabrilloTemplate(line)) return decodeTemplateLine(line);
  const CabrilloFields fields = splitCabrilloFields(line);
  const std::string_view exch = trimBlanks(fields.exch);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime), lookupExchange(exch), exch};
}

}  // namespace vwv
