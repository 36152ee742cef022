#include "loginput/qso_fields.h"

namespace vwv {

QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                        std::string_view line) {
  return {decodeBand(kind, line, layout.band), parseIntField(line, layout.day),
          parseIntField(line, layout.hour), lookupState(line, layout.exch)};
}

}  // namespace vwv
