#ifndef VWV_REPORT_REPORT_CELLS_H_
#define VWV_REPORT_REPORT_CELLS_H_

#include <string>
#include <string_view>

#include "report/format_int.h"
#include "tally/qso_cube.h"

namespace vwv {

inline constexpr std::string_view kEol = "\r\n";
inline constexpr std::string_view kBandHeader =
    "MHz   1.9   3.5    7    14    21    28 ";
inline constexpr std::string_view kBandRule =
    "----------------------------------------------";

inline void appendLine(std::string& out, std::string_view text = {}) {
  out.append(text);
  out.append(kEol);
}

// Appends a band cell of the State and Area charts: a hyphen for no QSOs.
inline void appendBandCell(std::string& out, Count count) {
  if (count == 0) {
    out.append("   -  ");
  } else {
    formatInt(out, count, 4);
    out.append("  ");
  }
}

}  // namespace vwv

#endif  // VWV_REPORT_REPORT_CELLS_H_
