#ifndef VWV_CALLSIGN_COUNTRY_TABLE_H_
#define VWV_CALLSIGN_COUNTRY_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "callsign/call_rule.h"

namespace vwv {

// The characters of a call that the table knows: digits, capital letters
// and "/".
inline constexpr std::size_t kCallAlphabetSize = 37;

// Returns the index of `c` among the characters of a call, '0'..'9' then
// 'A'..'Z' then '/'; -1 for any other character.
constexpr int callAlphabetIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return c == '/' ? 36 : -1;
}

// The hash that places an exact call in its bucket (32-bit FNV-1a).
constexpr std::uint32_t callHash(std::string_view call) {
  std::uint32_t hash = 2166136261u;
  for (const char c : call) hash = (hash ^ std::uint8_t(c)) * 16777619u;
  return hash;
}

// A node of the trie of listed prefixes: node 0 is the empty prefix, and
// next[i] is the node of this prefix and character i, 0 for none.
struct PrefixNode {
  std::array<std::uint8_t, kCallAlphabetSize> next;
  bool listed;  // this prefix is listed, for `country`
  Country country;
};

// The country file as the build compiles it in: the prefixes and exact calls
// of the USA, Alaska, Hawaii and Canada and those of other entities that
// lie under them, without the entries that give what the rest of the table
// gives already. Made by tools/make_country_table.cpp.
struct CountryTable {
  std::span<const PrefixNode> prefixes;
  // The exact calls, bucket by bucket, each as its length, its Country and
  // its characters.
  std::string_view exactCalls;
  // Where each bucket's calls start in exactCalls, and one past the last;
  // the number of buckets is a power of two.
  std::span<const std::uint32_t> bucketStarts;
  std::string_view version;  // the file's =VER entry, such as "VER20230502"
};

extern const CountryTable kCountryTable;

}  // namespace vwv

#endif  // VWV_CALLSIGN_COUNTRY_TABLE_H_
