#include "loginput/qso_fields.h"

namespace vwv {

namespace {

// The span of `part` within the field `whole`, both given as line columns.
FieldSpan within(FieldSpan part, FieldSpan whole) {
  return {std::int16_t(part.start - whole.start + 1), part.width};
}

}  // namespace

// Reads the line by its fields, taking day and hour from where the
// template's columns place them within the date and time.
QsoFields decodeCabrilloFields(const ColumnLayout& layout,
                               std::string_view line) {
  const CabrilloFields fields = splitCabrilloFields(line);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, within(layout.day, layout.date)),
          parseIntField(fields.time, within(layout.hour, layout.time)),
          lookupState(fields.exch, {1, std::int16_t(fields.exch.size())})};
}

}  // namespace vwv
