#ifndef VWV_LOGINPUT_QSO_FIELDS_H_
#define VWV_LOGINPUT_QSO_FIELDS_H_

#include <cstdint>
#include <string_view>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
#include "loginput/common_cabrillo_line.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_values.h"

namespace vwv {

// Decodes the band, day, hour and exchange of a QSO line of `kind` by the
// layout's columns; a Cabrillo line that is off the template is read by its
// blank-separated fields instead.
inline QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                               std::string_view line);

// decodeQsoLine for a Cabrillo line that is off the template, whose layout
// is always the template's, into `fields`: by its fixed places when it has
// the common layout, by its split into fields otherwise.
inline void decodeCabrilloFields(std::string_view line, QsoFields& fields);

// decodeCabrilloFields by the line's split into fields: the general path.
QsoFields decodeSplitCabrilloLine(std::string_view line);

[[gnu::always_inline]] inline void decodeCabrilloFields(std::string_view line,
                                                        QsoFields& fields) {
  if (!decodeCommonCabrilloLine(line, fields))
    fields = decodeSplitCabrilloLine(line);
}

// Always inline, with the decoders it calls: the per-line loops decode every
// line with it, and without the attribute the compiler took it out of them
// as they grew, which made a line about 30 instructions dearer.
[[gnu::always_inline]] inline QsoFields decodeQsoLine(
    LogKind kind, const ColumnLayout& layout, std::string_view line) {
  // One object for both paths, so that it is made in the caller's place
  // rather than copied there for every line.
  QsoFields fields{};
  if (kind == LogKind::kCabrillo && !isOnCabrilloTemplate(line)) {
    decodeCabrilloFields(line, fields);
  } else {
    const std::string_view exch = trimBlanks(fieldText(line, layout.exch));
    fields = {decodeBand(kind, line, layout.band),
              parseIntField(line, layout.day), parseIntField(line, layout.hour),
              lookupExchange(exch), exch};
  }
  return fields;
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_FIELDS_H_
