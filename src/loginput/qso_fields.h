#ifndef VWV_LOGINPUT_QSO_FIELDS_H_
#define VWV_LOGINPUT_QSO_FIELDS_H_

#include <cstdint>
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
// is always the template's. Not inline, so that decodeQsoLine stays small
// enough to be inline in the per-line loop.
QsoFields decodeCabrilloFields(std::string_view line);

inline QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                               std::string_view line) {
  if (kind == LogKind::kCabrillo && !isOnCabrilloTemplate(line))
    return decodeCabrilloFields(line);
  return {decodeBand(kind, line, layout.band), parseIntField(line, layout.day),
          parseIntField(line, layout.hour), lookupState(line, layout.exch)};
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_FIELDS_H_
