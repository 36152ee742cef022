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

// A call as the exact calls are hashed: its characters, then zeros.
using CallKey = std::array<char, 16>;

// Returns the eight characters of `key` from `first` on as a number, the
// first the lowest byte, on every machine alike; compilers read it in one
// load where the machine's order is that one.
constexpr std::uint64_t keyWord(const CallKey& key, std::size_t first) {
  const auto byte = [&](std::size_t i) {
    return std::uint64_t(std::uint8_t(key[first + i])) << (8 * i);
  };
  return byte(0) | byte(1) | byte(2) | byte(3) | byte(4) | byte(5) | byte(6) |
         byte(7);
}

// Returns the hash that places an exact call in its bucket and its filter
// bit: the key's two halves, each multiplied by a constant of its own, so
// that the two products are made side by side.
constexpr std::uint32_t callHash(const CallKey& key) {
  return std::uint32_t((keyWord(key, 0) * 0x9E3779B97F4A7C15u ^
                        keyWord(key, 8) * 0xC2B2AE3D27D4EB4Fu) >>
                       32);
}

// The filter bit of a hash: most calls that are no exact entry find theirs
// unset and need no look at the buckets.
constexpr std::size_t kExactFilterBits = std::size_t(1) << 16;
constexpr std::size_t exactFilterBit(std::uint32_t hash) { return hash >> 16; }

// A node of the trie of listed prefixes: node 0 is the empty prefix, and
// next[i] is the node of this prefix and character i, 0 for none.
struct PrefixNode {
  std::array<std::uint8_t, kCallAlphabetSize> next;
  bool listed;  // this prefix is listed, for `country`
  Country country;
};

// The country file as the build compiles it in, for the USA, Alaska, Hawaii,
// Canada and every other entity as one: its prefixes and exact calls but
// those that give no other entity or district than the rest of the table
// gives them. Made by tools/make_country_table.cpp.
struct CountryTable {
  std::span<const PrefixNode> prefixes;
  // The exact calls, bucket by bucket, each as its length, its Country and
  // its characters.
  std::string_view exactCalls;
  // Where each bucket's calls start in exactCalls, and one past the last;
  // the number of buckets is a power of two.
  std::span<const std::uint32_t> bucketStarts;
  // Bit exactFilterBit(callHash(key)) is set for each exact call's key.
  std::span<const std::uint64_t, kExactFilterBits / 64> exactFilter;
  std::string_view version;  // the file's =VER entry, such as "VER20230502"
};

extern const CountryTable kCountryTable;

}  // namespace vwv

#endif  // VWV_CALLSIGN_COUNTRY_TABLE_H_
