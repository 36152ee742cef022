/*
 * Turns one QSO line into field values by cutting it at the spans of a column layout.
 */
#include "loginput/column_line.h"

#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/text_primitives.h"

namespace vwv {

QsoFields decodeColumnLine(LogKind kind, const ColumnLayout& layout,
                           std::string_view line) {
  // Trimmed first, because the table matches whole codes: "CT " with its column's blank would find
  // no row.
  const std::string_view exch = trimBlanks(fieldText(line, layout.exch));
  return {decodeBand(kind, line, layout.band),
          parseIntField(line, layout.day),
          parseIntField(line, layout.hour),
          lookupExchange(exch),
          exch,
          trimBlanks(fieldText(line, layout.callsign)),
          modeNamed(trimBlanks(fieldText(line, layout.mode)))};
}

}  // namespace vwv
