#ifndef VWV_REPORT_HTML_PIECES_H_
#define VWV_REPORT_HTML_PIECES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "tally/qso_cube.h"

namespace vwv {

// Returns the name of HF band `band` as the page writes it: "14 MHz".
std::string bandName(BandIndex band);

// Appends `count` with its noun: "1 QSO", "12 QSOs".
void appendQsos(std::string& out, Count count);

// Appends ` name="value"`.
void appendNumberAttribute(std::string& out, std::string_view name,
                           std::int64_t value);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_PIECES_H_
