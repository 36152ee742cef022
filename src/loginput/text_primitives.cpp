#include "loginput/text_primitives.h"

#include <algorithm>

namespace vwv {

namespace {

bool isTrimmed(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string_view fieldText(std::string_view text, FieldSpan span) {
  if (span.width < 0) return {};
  const std::size_t first = span.start < 1 ? 0 : std::size_t(span.start) - 1;
  if (first >= text.size()) return {};
  return text.substr(first, std::size_t(span.width));
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

bool prefixAgree(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  return a.substr(0, n) == b.substr(0, n);
}

}  // namespace vwv
