/*
 * Turns the text of a worked call into a row of kAreaTable. The call is upper-cased into a local
 * buffer and searched whole among the exact calls; that result and the prefix search go to
 * entityOfCall, which picks the entity and district that areaOfEntity maps to a row. The pointer
 * returned leads into the table itself, so callers compare or read it and never free it.
 */
#include "callsign/call_area.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "callsign/call_rule.h"
#include "callsign/country_table.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// Walks the prefix tree a character at a time, keeping the country of the last listed node passed,
// so a longer listed prefix overrides a shorter one. Child index 0, the root, means there is no
// such child.
Country longestListedPrefix(std::string_view part) {
  const std::span<const PrefixNode> nodes = kCountryTable.prefixes;
  Country country = Country::kOther;
  std::size_t node = 0;
  for (const char c : part) {
    const int index = callAlphabetIndex(c);
    if (index < 0) break;
    node = nodes[node].next[std::size_t(index)];
    if (node == 0) break;
    if (nodes[node].listed) country = nodes[node].country;
  }
  return country;
}

// Returns the entity of the exact entry `call`; nothing when the call is
// none.
std::optional<Country> exactEntry(std::string_view call) {
  const std::span<const ExactCall> calls = kCountryTable.exactCalls;
  // The binary search needs exactCalls sorted by call(); it may land on a neighbour, hence the
  // equality test.
  const auto entry =
      std::lower_bound(calls.begin(), calls.end(), call,
                       [](const ExactCall& e, std::string_view text) {
                         return e.call() < text;
                       });
  if (entry == calls.end() || entry->call() != call) return std::nullopt;
  return entry->country;
}

// The rows of kAreaTable after W1..W9, which are those of their digits.
constexpr std::size_t kW0Row = 9;
constexpr std::size_t kCanadaRow = 10;
constexpr std::size_t kAlaskaRow = 11;
constexpr std::size_t kHawaiiRow = 12;

const Area* areaOfEntity(const CallEntity& entity) {
  switch (entity.country) {
    case Country::kUsa:
      if (entity.district == 0) return nullptr;
      // W0 stands after W9, so '0' needs its own row, while '5' gives index 4.
      return &kAreaTable[entity.district == '0'
                             ? kW0Row
                             : std::size_t(entity.district - '1')];
    case Country::kCanada:
      return &kAreaTable[kCanadaRow];
    case Country::kAlaska:
      return &kAreaTable[kAlaskaRow];
    case Country::kHawaii:
      return &kAreaTable[kHawaiiRow];
    case Country::kOther:
      break;
  }
  return nullptr;
}

}  // namespace

const Area* callAreaOf(std::string_view call) {
  // The length check also keeps the copy below inside its buffer.
  if (call.empty() || call.size() > kMaxCallLength) return nullptr;
  std::array<char, kMaxCallLength> capitals{};
  std::transform(call.begin(), call.end(), capitals.begin(), upperAscii);
  const std::string_view upper(capitals.data(), call.size());
  return areaOfEntity(
      entityOfCall(upper, exactEntry(upper), longestListedPrefix));
}

std::string_view countryFileVersion() { return kCountryTable.version; }

}  // namespace vwv
