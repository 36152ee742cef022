#ifndef VWV_LOGINPUT_TEXT_PRIMITIVES_H_
#define VWV_LOGINPUT_TEXT_PRIMITIVES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vwv {

// A field of a log line: its 1-based first column and its width.
struct FieldSpan {
  std::int16_t start;
  std::int16_t width;
};

// The span of a field that a layout does not have.
inline constexpr FieldSpan kAbsentSpan{-1, 0};

// Longest log line; the rest of a longer physical line is skipped.
inline constexpr std::size_t kMaxLineLength = 255;

// Returns the characters of `text` from column `span.start` for `span.width`
// characters. A start below 1 counts as 1 (the width is kept), a negative
// width or a start past the end gives the empty text, and a width that runs
// past the end stops there.
std::string_view fieldText(std::string_view text, FieldSpan span);

// Returns true for a space or a TAB, the blanks that separate the fields of
// a line.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns true for a blank or a line break (TAB, LF, CR, space): what
// trimBlanks removes from a value, which may span lines.
constexpr bool isBlankOrBreak(char c) {
  return isBlank(c) || c == '\n' || c == '\r';
}

// Returns `text` without the TAB, LF, CR and space characters at its ends.
constexpr std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlankOrBreak(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrBreak(text.back())) text.remove_suffix(1);
  return text;
}

// Returns true for the characters '0' to '9'.
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Returns true when `line` is empty or holds nothing but blanks.
bool isBlankLine(std::string_view line);

// Returns true for the letters 'A' to 'Z' and 'a' to 'z'.
constexpr bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Returns `c` as a capital letter when it is an ASCII small letter; any
// other character as it is.
constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Returns true when `text` begins with `capitals`, its letters in either
// case: `capitals` holds no small letter.
constexpr bool startsWithCapitals(std::string_view text,
                                  std::string_view capitals) {
  if (text.size() < capitals.size()) return false;
  for (std::size_t i = 0; i < capitals.size(); ++i)
    if (upperAscii(text[i]) != capitals[i]) return false;
  return true;
}

// Returns true when `a` and `b` have the same characters up to the length of
// the shorter one; the empty text agrees with every text.
bool prefixAgree(std::string_view a, std::string_view b);

}  // namespace vwv

#endif  // VWV_LOGINPUT_TEXT_PRIMITIVES_H_
