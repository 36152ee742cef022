#ifndef VWV_LOGINPUT_EXCHANGE_TABLE_H_
#define VWV_LOGINPUT_EXCHANGE_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loginput/text_primitives.h"

namespace vwv {

// 1..64 are the known states and provinces, kUnknownState holds the first
// QSO line's exchange when it is none of them, and -1 means not found.
using StateIndex = std::int16_t;
inline constexpr StateIndex kKnownStateCount = 64;
inline constexpr StateIndex kUnknownState = 65;
// The longest exchange code, in characters.
inline constexpr std::size_t kMaxCodeLength = 3;

// A call area: its 4-character row label and its inclusive slot range.
struct Area {
  std::string_view rowLabel;
  StateIndex first;
  StateIndex last;
};

// The 13 call areas in the order the report prints them.
extern const std::array<Area, 13> kAreaTable;

// Returns the call area whose slot range holds `state`; nullptr for a slot
// that is in none, such as kUnknownState.
const Area* areaOf(StateIndex state);

// Returns the area's label without padding or bar: "W1", "VE", "KL7".
std::string_view areaName(const Area& area);

// Returns the slot whose code equals the trimmed field at `span`, letters
// compared in either case (ASCII only); -1 when no code does.
inline StateIndex lookupState(std::string_view line, FieldSpan span);

// Returns the 3-character label of slot `index` (1..65); empty otherwise.
std::string_view stateLabel(StateIndex index);

inline constexpr std::size_t kLetters = 26;

// The slot of every two-letter code, indexed by its letters' places in the
// alphabet; 0 where no code is. Nearly every exchange is such a code, found
// here in constant time; the three three-letter codes are compared directly.
using TwoLetterIndex = std::array<std::int8_t, kLetters * kLetters>;
extern const TwoLetterIndex kTwoLetterCodes;

// The place of `c` in the alphabet in either case, 0 for 'A' and 'a';
// kLetters or more when `c` is no ASCII letter.
inline std::size_t letterPlace(char c) {
  return std::uint8_t((std::uint8_t(c) | 0x20) - 'a');
}

// Returns the slot of the two-letter code `first` `second`, in either case;
// -1 when it is no code. Inline, as nearly every exchange is such a code.
inline StateIndex lookupTwoLetterCode(char first, char second) {
  const std::size_t a = letterPlace(first);
  const std::size_t b = letterPlace(second);
  if (a >= kLetters || b >= kLetters) return -1;
  const std::int8_t slot = kTwoLetterCodes[a * kLetters + b];
  return slot > 0 ? slot : -1;
}

// lookupState on the trimmed field.
StateIndex lookupTrimmedCode(std::string_view code);

inline StateIndex lookupState(std::string_view line, FieldSpan span) {
  const std::string_view field = fieldText(line, span);
  // Nearly every exchange is a two-letter code, alone or followed by spaces
  // to the end of the field: that field is its own code once trimmed, so it
  // is looked up without trimming.
  if (field.size() >= 2) {
    const std::size_t first = letterPlace(field[0]);
    const std::size_t second = letterPlace(field[1]);
    if (first < kLetters && second < kLetters &&
        field.find_first_not_of(' ', 2) == std::string_view::npos) {
      const std::int8_t slot = kTwoLetterCodes[first * kLetters + second];
      return slot > 0 ? slot : -1;
    }
  }
  return lookupTrimmedCode(trimBlanks(field));
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_EXCHANGE_TABLE_H_
