#ifndef VWV_CALLSIGN_CALL_AREA_H_
#define VWV_CALLSIGN_CALL_AREA_H_

#include <string_view>

#include "loginput/exchange_table.h"

namespace vwv {

// Returns the call area of the worked call `call`, in any case of letters,
// by the country file compiled in: W1..W0 for a call of the USA by its
// district digit, KL7 for Alaska, KH6 for Hawaii, VE for Canada. Returns
// nullptr for any other call, for a US call without a digit, and for a text
// longer than kMaxCallLength.
const Area* callAreaOf(std::string_view call);

// Returns the version of the country file compiled in, such as
// "VER20230502".
std::string_view countryFileVersion();

}  // namespace vwv

#endif  // VWV_CALLSIGN_CALL_AREA_H_
