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

// An exact call of the country file and its entity. The call is kept in
// place, ended by a NUL, which keeps the table free of pointers.
struct ExactCall {
  std::array<char, kMaxCallLength + 1> chars;
  Country country;

  std::string_view call() const { return chars.data(); }
};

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
  // The exact calls, sorted for the binary search.
  std::span<const ExactCall> exactCalls;
  std::string_view version;  // the file's =VER entry, such as "VER20230502"
};

extern const CountryTable kCountryTable;

}  // namespace vwv

#endif  // VWV_CALLSIGN_COUNTRY_TABLE_H_
