#ifndef VWV_LOGINPUT_EXCHANGE_TABLE_H_
#define VWV_LOGINPUT_EXCHANGE_TABLE_H_

#include <array>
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
StateIndex lookupState(std::string_view line, FieldSpan span);

// Returns the 3-character label of slot `index` (1..65); empty otherwise.
std::string_view stateLabel(StateIndex index);

}  // namespace vwv

#endif  // VWV_LOGINPUT_EXCHANGE_TABLE_H_
