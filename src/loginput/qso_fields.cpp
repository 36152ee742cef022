#include "loginput/qso_fields.h"

namespace vwv {

namespace {

// The span of `part` within the field `whole`, both given as line columns.
constexpr FieldSpan within(FieldSpan part, FieldSpan whole) {
  return {std::int16_t(part.start - whole.start + 1), part.width};
}

// Where the template's columns place the day within the date and the hour
// within the time.
constexpr FieldSpan kDayInDate =
    within(kCabrilloLayout.day, kCabrilloLayout.date);
constexpr FieldSpan kHourInTime =
    within(kCabrilloLayout.hour, kCabrilloLayout.time);

}  // namespace

QsoFields decodeCabrilloFields(std::string_view line) {
  const CabrilloFields fields = splitCabrilloFields(line);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime),
          lookupState(fields.exch, {1, std::int16_t(fields.exch.size())})};
}

}  // namespace vwv
