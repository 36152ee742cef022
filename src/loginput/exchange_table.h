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
  // 0, no code, becomes -1 by arithmetic: a branch on it would be
  // mispredicted where exchanges outside the table come at random.
  const std::int8_t slot = kTwoLetterCodes[a * kLetters + b];
  return StateIndex(slot - (slot == 0 ? 1 : 0));
}

// The three characters from `p` as one number, their letters made small:
// a text of three characters gives the number of a code of three letters
// only when it is that code in either case of letters.
constexpr std::uint32_t foldedThreeLetterKey(const char* p) {
  constexpr std::uint32_t kSmall = 0x20;
  return (std::uint8_t(p[0]) | kSmall) | (std::uint8_t(p[1]) | kSmall) << 8 |
         (std::uint8_t(p[2]) | kSmall) << 16;
}

struct ThreeLetterCode {
  std::uint32_t key;  // foldedThreeLetterKey of the code
  std::int8_t slot;
};

// The codes of three letters: PEI, LAB and NMT.
inline constexpr std::size_t kThreeLetterCodeCount = 3;
extern const std::array<ThreeLetterCode, kThreeLetterCodeCount>
    kThreeLetterCodes;

// Returns the slot of the three-letter code from `p`, in either case; -1
// when it is no code. Every code is compared, and at most one agrees: the
// slots are summed by arithmetic, without a branch on any comparison.
inline StateIndex lookupThreeLetterCode(const char* p) {
  const std::uint32_t key = foldedThreeLetterKey(p);
  int slot = -1;
  for (const ThreeLetterCode& code : kThreeLetterCodes)
    slot += (code.slot + 1) * int(key == code.key);
  return StateIndex(slot);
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
