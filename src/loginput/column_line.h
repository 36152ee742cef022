#ifndef VWV_LOGINPUT_COLUMN_LINE_H_
#define VWV_LOGINPUT_COLUMN_LINE_H_

#include <string_view>

#include "loginput/column_layout.h"
#include "loginput/log_kind.h"
#include "loginput/qso_fields.h"

namespace vwv {

// Decodes the band, day, hour, exchange and worked call of a QSO line of `kind`
// at the columns of `layout`: the Vexo export, a header table, or a Cabrillo
// line on the template.
QsoFields decodeColumnLine(LogKind kind, const ColumnLayout& layout,
                           std::string_view line);

}  // namespace vwv

#endif  // VWV_LOGINPUT_COLUMN_LINE_H_
