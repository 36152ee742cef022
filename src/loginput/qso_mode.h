#ifndef VWV_LOGINPUT_QSO_MODE_H_
#define VWV_LOGINPUT_QSO_MODE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vwv {

// A QSO's mode as the contest world writes it: CW, PH (phone), FM, RY
// (RTTY) and DG (the other digital modes); kNone where the log names none,
// or one of no kind known here.
enum class QsoMode : std::uint8_t { kNone, kCw, kPhone, kFm, kRtty, kDigital };
inline constexpr std::size_t kModeCount = 6;

// Returns the mode that `name` names, in any case of letters: a Cabrillo
// mode (CW, PH, FM, RY, DG), the text export's (SSB, CW, ...), or an ADIF
// mode or submode (SSB, USB, LSB, AM, RTTY, FT8, FT4, PSK31, OLIVIA, ...);
// kNone for the empty text and any other.
QsoMode modeNamed(std::string_view name);

// Returns the two letters of `mode` ("CW", "PH", "FM", "RY", "DG"); empty
// for kNone.
std::string_view modeCode(QsoMode mode);

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_MODE_H_
