/*
 * Decodes one QSO line: Cabrillo has its own decoder, which needs no layout; other kinds go by
 * columns.
 */
#include "loginput/qso_fields.h"

#include "loginput/cabrillo_line.h"
#include "loginput/column_line.h"

namespace vwv {

QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                        std::string_view line) {
  return kind == LogKind::kCabrillo ? decodeCabrilloLine(line)
                                    : decodeColumnLine(kind, layout, line);
}

}  // namespace vwv
