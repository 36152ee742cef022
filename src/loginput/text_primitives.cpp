/*
 * Cuts and compares log-line text without copying it, so a returned view is valid only while the
 * caller's text lives.
 */
#include "loginput/text_primitives.h"

#include <algorithm>

namespace vwv {

std::string_view fieldText(std::string_view text, FieldSpan span) {
  if (span.width < 0) return {};
  const std::size_t first = span.start < 1 ? 0 : std::size_t(span.start) - 1;
  // substr throws for a start past the end, but clips a width that runs past it.
  if (first >= text.size()) return {};
  return text.substr(first, std::size_t(span.width));
}

bool isBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), isBlank);
}

bool prefixAgree(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  return a.substr(0, n) == b.substr(0, n);
}

}  // namespace vwv
