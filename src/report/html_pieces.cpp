#include "report/html_pieces.h"

#include "loginput/field_decoding.h"
#include "report/format_int.h"

namespace vwv {

std::string bandName(BandIndex band) {
  std::string name(bandMhz(band));
  name.append(" MHz");
  return name;
}

void appendQsos(std::string& out, Count count) {
  formatInt(out, count);
  out.append(count == 1 ? " QSO" : " QSOs");
}

void appendNumberAttribute(std::string& out, std::string_view name,
                           std::int64_t value) {
  out.push_back(' ');
  out.append(name);
  out.append("=\"");
  formatInt(out, value);
  out.push_back('"');
}

}  // namespace vwv
