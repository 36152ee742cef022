#ifndef VWV_LOGINPUT_FIELD_DECODING_H_
#define VWV_LOGINPUT_FIELD_DECODING_H_

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "loginput/log_kind.h"
#include "loginput/text_primitives.h"

namespace vwv {

// 0..5 are the charted HF bands 1.9 to 28 MHz, 6..9 are 50, 144, 430 and
// 1200 MHz, and kOtherBand collects 2400 MHz and everything unrecognised.
using BandIndex = std::int16_t;
inline constexpr BandIndex kHfBandCount = 6;
inline constexpr BandIndex kOtherBand = 10;
inline constexpr BandIndex kBandCount = 11;

// Returns the trimmed field at `span` read as a whole as a signed integer:
// an optional sign, then decimal digits, "$" and hexadecimal digits, or "%"
// and binary digits. Returns -1 for anything else, the empty field included,
// and for values outside the 16-bit range.
inline std::int32_t parseIntField(std::string_view line, FieldSpan span);

// parseIntField on the field's text.
std::int32_t parseIntText(std::string_view field);

// Returns true when `line` holds a QSO for a log of `kind`: every line of a
// Vexo export or header table; a Cabrillo line that begins with "QSO:" in
// any case of letters.
inline bool isQsoLine(LogKind kind, std::string_view line);

// Returns the band whose code for `kind` equals the untrimmed field at
// `span` exactly; kOtherBand when none does.
inline BandIndex decodeBand(LogKind kind, std::string_view line,
                            FieldSpan span);

// Returns the band of a Cabrillo frequency given as a field of its own: at
// most five digits decode as if right-aligned in the template's five
// frequency columns ("7025" as " 7025"); anything else gives kOtherBand.
inline BandIndex decodeFrequencyField(std::string_view frequency);

// Returns the band of the first two of a Cabrillo frequency's five columns,
// where its digits stand right-aligned: kOtherBand when they are no band's.
inline BandIndex decodeCabrilloBandColumns(char first, char second);

// Returns the 3-character label of band `index` (0..10).
std::string_view bandLabel(BandIndex index);

// Returns band `index` in MHz without padding ("7", "1200"); empty for
// kOtherBand, which is no one band.
std::string_view bandMhz(BandIndex index);

// Every band code of every kind in one table, each at the slot a
// multiplicative hash of its key gives. The factor is chosen at compile time
// so that no two codes share a slot, which makes a lookup one multiplication
// and one comparison, with no branch on the band. A switch per kind on the
// field's characters, or a comparison with each code of the kind, reads more
// easily, but on a log's mix of bands either made the whole run on a
// million-line Cabrillo log 17% slower (41 ms against 35); decodeLines, which
// decodes one block of lines over and over, does not show it.
inline constexpr std::size_t kMaxBandCodeLength = 4;
inline constexpr int kBandSlotBits = 7;

struct BandCodeIndex {
  std::uint64_t factor = 0;  // 0 while no collision-free factor is found
  std::array<std::uint64_t, std::size_t{1} << kBandSlotBits> keys{};
  std::array<BandIndex, std::size_t{1} << kBandSlotBits> bands{};
};

extern const BandCodeIndex kBandCodeIndex;

// The kind, the length and the characters of a code of at most
// kMaxBandCodeLength characters in one number, each in bits of its own, so
// that no two (kind, text) pairs share a key and no code of a kind gets 0.
constexpr std::uint64_t bandKey(LogKind kind, std::string_view code) {
  std::uint64_t characters = 0;
  for (const char c : code) characters = characters << 8 | std::uint8_t(c);
  return std::uint64_t(int(kind) + 1) << 40 | std::uint64_t(code.size()) << 32 |
         characters;
}

constexpr std::size_t bandSlot(std::uint64_t key, std::uint64_t factor) {
  return std::size_t((key * factor) >> (64 - kBandSlotBits));
}

inline std::int32_t parseIntField(std::string_view line, FieldSpan span) {
  const std::string_view field = fieldText(line, span);
  // Days and hours are two columns of decimal digits: such a field has no
  // blank, sign or base mark, and its value is in range.
  if (field.size() == 2) {
    // Only the characters '0' to '9' give a value below 10.
    const auto tens = std::uint8_t(field[0] - '0');
    const auto ones = std::uint8_t(field[1] - '0');
    if (tens < 10 && ones < 10) return tens * 10 + ones;
  }
  return parseIntText(field);
}

inline bool isQsoLine(LogKind kind, std::string_view line) {
  switch (kind) {
    case LogKind::kVexo:
    case LogKind::kHeaderTable:
      return true;
    case LogKind::kCabrillo:
      // A letter's 0x20 bit set makes it small, and no other character
      // becomes 'q', 's' or 'o'.
      return line.size() >= 4 && (line[0] | 0x20) == 'q' &&
             (line[1] | 0x20) == 's' && (line[2] | 0x20) == 'o' &&
             line[3] == ':';
    case LogKind::kAdif:  // its records are no lines
    case LogKind::kNone:
      break;
  }
  return false;
}

// The band whose bandKey is `key`; kOtherBand when none is.
inline BandIndex bandOfKey(std::uint64_t key) {
  const std::size_t slot = bandSlot(key, kBandCodeIndex.factor);
  return kBandCodeIndex.keys[slot] == key ? kBandCodeIndex.bands[slot]
                                          : kOtherBand;
}

inline BandIndex decodeBand(LogKind kind, std::string_view line,
                            FieldSpan span) {
  const std::string_view text = fieldText(line, span);
  // No band has an empty code or one longer than kMaxBandCodeLength.
  if (text.empty() || text.size() > kMaxBandCodeLength) return kOtherBand;
  return bandOfKey(bandKey(kind, text));
}

inline BandIndex decodeCabrilloBandColumns(char first, char second) {
  // A code of known length, whose key the compiler forms without a loop.
  const std::array<char, 2> columns{first, second};
  return bandOfKey(
      bandKey(LogKind::kCabrillo, {columns.data(), columns.size()}));
}

inline BandIndex decodeFrequencyField(std::string_view frequency) {
  // Right-aligned, fewer than four digits leave the first two columns blank,
  // which is no band's code: only four or five digits can give a band.
  constexpr std::size_t kColumns = 5;
  if (frequency.size() + 1 - kColumns > 1) return kOtherBand;
  // The first four characters and the last, which is the fifth or the
  // fourth again: the test does not branch on the length.
  bool digits = isAsciiDigit(frequency.back());
  for (std::size_t i = 0; i + 1 < kColumns; ++i)
    digits &= isAsciiDigit(frequency[i]);
  return digits ? decodeCabrilloBandColumns(
                      frequency.size() == kColumns ? frequency[0] : ' ',
                      frequency[frequency.size() + 1 - kColumns])
                : kOtherBand;
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_FIELD_DECODING_H_
