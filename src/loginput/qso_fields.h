#ifndef VWV_LOGINPUT_QSO_FIELDS_H_
#define VWV_LOGINPUT_QSO_FIELDS_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"

namespace vwv {

// The values of a QSO line that the tally counts by.
struct QsoFields {
  BandIndex band;
  std::int32_t day;   // day of month, -1 when it does not parse
  std::int32_t hour;  // hour of day as written, -1 when it does not parse
  StateIndex state;   // -1 for an exchange that is not in the table

  bool operator==(const QsoFields&) const = default;
};

// Decodes the band, day, hour and exchange of a QSO line of `kind` by the
// layout's columns; a Cabrillo line that is off the template is read by its
// blank-separated fields instead.
inline QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                               std::string_view line);

// decodeQsoLine for a Cabrillo line that is off the template, whose layout
// is always the template's, into `fields`. Not inline, so that decodeQsoLine
// stays small enough to be inline in the per-line loop. Returned by value,
// the fields went through memory, written in parts and read back in wider
// loads, which the processor cannot forward from the writes: that stall cost
// about XX% of a run on a single-blank log.
void decodeCabrilloFields(std::string_view line, QsoFields& fields);

// decodeCabrilloFields by the line's split into fields: the general path.
QsoFields decodeSplitCabrilloLine(std::string_view line);

// decodeCabrilloFields for the layout of nearly every line off the template:
// "QSO: ", a frequency of four or five digits, a blank, a mode of two
// characters, a blank, a yyyy-mm-dd date, a blank, an hhmm time, a blank,
// then an exchange of two letters at the end of the line, alone or followed
// by " 0" or " 1", each blank a single space. Reads the fields at their fixed
// places; nothing when the line is not of that layout, or its day, hour or
// exchange need the general rules.
std::optional<QsoFields> decodeCommonCabrilloLine(std::string_view line);

inline QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                               std::string_view line) {
  if (kind == LogKind::kCabrillo && !isOnCabrilloTemplate(line)) {
    QsoFields fields;
    decodeCabrilloFields(line, fields);
    return fields;
  }
  return {decodeBand(kind, line, layout.band), parseIntField(line, layout.day),
          parseIntField(line, layout.hour), lookupState(line, layout.exch)};
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_FIELDS_H_
