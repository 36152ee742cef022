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

// A call area: its 4-character row label and its inclusive slot range.
struct Area {
  std::string_view rowLabel;
  StateIndex first;
  StateIndex last;
};

// The 13 call areas in the order the report prints them.
extern const std::array<Area, 13> kAreaTable;

// Returns the slot whose code equals the trimmed field at `span` exactly
// (case-sensitive); -1 when no code does.
inline StateIndex lookupState(std::string_view line, FieldSpan span);

// Returns the 3-character label of slot `index` (1..65); empty otherwise.
std::string_view stateLabel(StateIndex index);

// lookupState runs for every line of a log, so it is inline, with the index
// it reads declared here and built in exchange_table.cpp from the codes.

inline constexpr std::size_t kLetters = 26;

// Every code is two or three capital letters, so a direct index by the
// letters' places in the alphabet finds a slot in constant time; 0 where no
// code is.
struct CodeIndex {
  std::array<std::int8_t, kLetters * kLetters> two{};
  std::array<std::int8_t, kLetters * kLetters * kLetters> three{};
};

extern const CodeIndex kCodeIndex;

inline StateIndex lookupState(std::string_view line, FieldSpan span) {
  const std::string_view text = trimBlanks(fieldText(line, span));
  if (text.size() < 2 || text.size() > 3) return -1;
  // The letters' places in the alphabet; a character that is no capital
  // letter gives kLetters or more.
  const auto letter = [](char c) { return std::size_t(std::uint8_t(c - 'A')); };
  const std::size_t first = letter(text[0]);
  const std::size_t second = letter(text[1]);
  const std::size_t third = text.size() == 3 ? letter(text[2]) : 0;
  if (first >= kLetters || second >= kLetters || third >= kLetters) return -1;
  const std::size_t pair = first * kLetters + second;
  const std::int8_t slot = text.size() == 2
                               ? kCodeIndex.two[pair]
                               : kCodeIndex.three[pair * kLetters + third];
  return slot > 0 ? slot : -1;
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_EXCHANGE_TABLE_H_
