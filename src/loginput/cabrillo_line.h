#ifndef VWV_LOGINPUT_CABRILLO_LINE_H_
#define VWV_LOGINPUT_CABRILLO_LINE_H_

#include <string_view>

#include "loginput/qso_fields.h"

namespace vwv {

// Decodes the band, day, hour and exchange of a Cabrillo QSO line: by the
// template's columns when the line sits on them, else by its
// blank-separated fields.
QsoFields decodeCabrilloLine(std::string_view line);

}  // namespace vwv

#endif  // VWV_LOGINPUT_CABRILLO_LINE_H_
