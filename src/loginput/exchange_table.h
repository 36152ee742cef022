#ifndef VWV_LOGINPUT_EXCHANGE_TABLE_H_
#define VWV_LOGINPUT_EXCHANGE_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vwv {

// 1..64 are the known states and provinces, kUnknownState holds the first
// QSO line's exchange when it is none of them, and kNoState means no code.
using StateIndex = std::int16_t;
inline constexpr StateIndex kNoState = -1;
inline constexpr StateIndex kKnownStateCount = 64;
inline constexpr StateIndex kUnknownState = 65;
// The longest code the exchange table may hold, in characters; the table
// is checked against it where its rows are.
inline constexpr std::size_t kMaxCodeLength = 8;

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

// Returns the slot whose code is `code`, letters compared in either case
// (ASCII only); kNoState when no code is. Callers pass the code trimmed.
StateIndex lookupExchange(std::string_view code);

// Returns the 3-character label of slot `index` (1..65); empty otherwise.
std::string_view stateLabel(StateIndex index);

}  // namespace vwv

#endif  // VWV_LOGINPUT_EXCHANGE_TABLE_H_
