/*
 * Tests texts character by character; an empty text passes both checks, as it has no character to
 * fail.
 */
#include "loginput/text_primitives.h"

#include <algorithm>

namespace vwv {

// A CR or LF makes a line non-blank here, though trimBlanks would remove it.
bool isBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), isBlank);
}

bool prefixAgree(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  return a.substr(0, n) == b.substr(0, n);
}

}  // namespace vwv
