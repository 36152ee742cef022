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

// Returns the entity of the exact entry `call`, whose key is `key`; nothing
// when the call is none.
std::optional<Country> exactEntry(std::string_view call, const CallKey& key) {
  const std::uint32_t hash = callHash(key);
  const std::size_t bit = exactFilterBit(hash);
  if ((kCountryTable.exactFilter[bit / 64] >> (bit % 64) & 1) == 0)
    return std::nullopt;
  const std::string_view calls = kCountryTable.exactCalls;
  const std::span<const std::uint32_t> starts = kCountryTable.bucketStarts;
  const std::size_t bucket = hash & (starts.size() - 2);
  for (std::size_t at = starts[bucket]; at < starts[bucket + 1];) {
    const auto size = std::size_t(std::uint8_t(calls[at]));
    if (calls.substr(at + 2, size) == call)
      return Country(std::uint8_t(calls[at + 1]));
    at += 2 + size;
  }
  return std::nullopt;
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
  if (call.empty() || call.size() > kMaxCallLength) return nullptr;
  static_assert(kMaxCallLength <= std::tuple_size_v<CallKey>);
  CallKey key{};
  std::transform(call.begin(), call.end(), key.begin(), upperAscii);
  const std::string_view upper(key.data(), call.size());
  return areaOfEntity(
      entityOfCall(upper, exactEntry(upper, key), longestListedPrefix));
}

std::string_view countryFileVersion() { return kCountryTable.version; }

}  // namespace vwv
