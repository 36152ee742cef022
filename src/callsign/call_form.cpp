/*
 * Tests a text for the form of a call in one pass, with a state that each "/" resets so that no
 * match spans two parts.
 */
#include "callsign/call_form.h"

#include "callsign/call_rule.h"
#include "loginput/text_primitives.h"

namespace vwv {

bool hasCallSignForm(std::string_view text) {
  if (text.size() < 3 || text.size() > kMaxCallLength) return false;
  // How much of letter, digits, letter the part has just read.
  enum class Seen { kNothing, kLetter, kLetterDigits } seen = Seen::kNothing;
  bool found = false;
  for (const char c : text) {
    if (isAsciiLetter(c)) {
      // A match does not end the loop: a later character such as "-" must still refuse the text.
      found = found || seen == Seen::kLetterDigits;
      seen = Seen::kLetter;
    } else if (isAsciiDigit(c)) {
      if (seen != Seen::kNothing) seen = Seen::kLetterDigits;
    } else if (c == '/') {
      seen = Seen::kNothing;
    } else {
      return false;
    }
  }
  return found;
}

}  // namespace vwv
