#ifndef VWV_CALLSIGN_CALL_FORM_H_
#define VWV_CALLSIGN_CALL_FORM_H_

#include <string_view>

namespace vwv {

// Returns true when `text` has the form of a call sign: 3 to kMaxCallLength
// characters, each a letter (in any case), a digit or "/", and some part
// between its "/" holds a letter, one or more digits and a letter in a row:
// "K5ZD", "2E0ABC", "W1AW/4" have it, "599", "5NN", "100W" and "EMA" not.
bool hasCallSignForm(std::string_view text);

}  // namespace vwv

#endif  // VWV_CALLSIGN_CALL_FORM_H_
