#ifndef VWV_LOGINPUT_TEXT_PRIMITIVES_H_
#define VWV_LOGINPUT_TEXT_PRIMITIVES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
inline std::string_view fieldText(std::string_view text, FieldSpan span) {
  if (span.width < 0) return {};
  const std::size_t first = span.start < 1 ? 0 : std::size_t(span.start) - 1;
  if (first >= text.size()) return {};
  // Not substr: `first` is known to be in range, so no check is needed.
  return {text.data() + first,
          std::min(text.size() - first, std::size_t(span.width))};
}

// Returns true for TAB, LF, CR and space, the characters trimBlanks removes.
inline bool isBlankOrBreak(char c) {
  constexpr std::uint64_t kBlanks =
      1ull << '\t' | 1ull << '\n' | 1ull << '\r' | 1ull << ' ';
  const auto code = std::uint8_t(c);
  return code <= ' ' && (kBlanks >> code & 1) != 0;
}

// Returns `text` without the TAB, LF, CR and space characters at its ends.
inline std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlankOrBreak(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlankOrBreak(text.back())) text.remove_suffix(1);
  return text;
}

// Returns true for the characters '0' to '9'.
constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Returns true for a space or a TAB, the blanks that separate the fields of
// a line.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The characters that bitsOfGroup looks at in one step.
inline constexpr std::size_t kCharGroup = 16;

// Bit i set where p[i] is `a` or `b`, for the kCharGroup characters from
// `p`: with the vector instructions that every x86-64 machine has, or one by
// one.
inline std::uint32_t bitsOfGroup(const char* p, char a, char b) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(a)),
                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8(b)));
  return std::uint32_t(_mm_movemask_epi8(hit));
#else
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kCharGroup; ++i)
    bits |= std::uint32_t(p[i] == a || p[i] == b) << i;
  return bits;
#endif
}

// Bit i set where p[i] is a digit, for the kCharGroup characters from `p`.
inline std::uint32_t digitBitsOfGroup(const char* p) {
#if defined(__SSE2__)
  // The digits moved to the lowest signed bytes, -128 to -119, so that one
  // signed comparison finds them.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(char(0x80 - '0')));
  const __m128i hit = _mm_cmplt_epi8(moved, _mm_set1_epi8(char(0x80 + 10)));
  return std::uint32_t(_mm_movemask_epi8(hit));
#else
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < kCharGroup; ++i)
    bits |= std::uint32_t(isAsciiDigit(p[i])) << i;
  return bits;
#endif
}

// The characters that bitsOfWideGroup looks at in one step.
inline constexpr std::size_t kWideGroup = 4 * kCharGroup;

// bitsOfGroup for the kWideGroup characters from `p`.
inline std::uint64_t bitsOfWideGroup(const char* p, char a, char b) {
  return std::uint64_t{bitsOfGroup(p, a, b)} |
         std::uint64_t{bitsOfGroup(p + kCharGroup, a, b)} << kCharGroup |
         std::uint64_t{bitsOfGroup(p + 2 * kCharGroup, a, b)}
             << 2 * kCharGroup |
         std::uint64_t{bitsOfGroup(p + 3 * kCharGroup, a, b)} << 3 * kCharGroup;
}

// Returns true when `line` is empty or holds nothing but spaces and TABs.
inline bool isBlankLine(std::string_view line) {
  return std::all_of(line.begin(), line.end(), isBlank);
}

// Returns true for the letters 'A' to 'Z' and 'a' to 'z'.
inline bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Returns `c` as a capital letter when it is an ASCII small letter; any
// other character as it is.
constexpr char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The longest text capitalKey takes.
inline constexpr std::size_t kMaxKeyLength = 8;

// Returns `text`, of at most kMaxKeyLength characters, in capitals as one
// number, its first character in the highest byte: keys sort as the texts
// do, and two texts without NUL characters have the same key only when they
// are the same text in either case.
constexpr std::uint64_t capitalKey(std::string_view text) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < kMaxKeyLength; ++i)
    key = key << 8 | (i < text.size() ? std::uint8_t(upperAscii(text[i])) : 0);
  return key;
}

// Returns true when `a` and `b` have the same characters up to the length of
// the shorter one; the empty text agrees with every text.
bool prefixAgree(std::string_view a, std::string_view b);

}  // namespace vwv

#endif  // VWV_LOGINPUT_TEXT_PRIMITIVES_H_
