#include "callsign/call_area.h"

#include <gtest/gtest.h>

#include <string>

#include "callsign/call_rule.h"
#include "callsign/country_table.h"

namespace vwv {
namespace {

std::string areaText(const Area* area) {
  return area == nullptr ? "none" : std::string(areaName(*area));
}

// Calls whose area comes from the prefixes the country file has listed for
// decades, so that any version of it gives them.
TEST(CallAreaOf, ReadsTheAreaOfACallByItsPrefixAndParts) {
  struct Case {
    std::string_view call;
    std::string_view area;
  };
  static const Case kCases[] = {
      {"K5ZD", "W5"},
      {"W1AW", "W1"},
      {"N0AX", "W0"},
      {"AA9A", "W9"},
      {"k1abc", "W1"},  // any case of letters
      {"K2Abc", "W2"},
      {"VE3ABC", "VE"},
      {"VA7XX", "VE"},
      {"VO1AA", "VE"},
      {"VY2ZZ", "VE"},
      {"VY0AA", "VE"},    // Nunavut
      {"CY0ZZ", "none"},  // Sable Island is an entity of its own
      {"KL7AA", "KL7"},
      {"AL1G", "KL7"},
      {"WL7XX", "KL7"},
      {"KH6XX", "KH6"},
      {"AH6KO", "KH6"},
      {"NH7T", "KH6"},
      {"KH2XX", "none"},  // Guam
      {"KH0W", "none"},   // Mariana Islands
      {"KP4AA", "none"},  // Puerto Rico
      {"KP2B", "none"},   // US Virgin Islands
      {"WP3C", "none"},
      {"2E0ABC", "none"},
      {"3DA0RU", "none"},
      {"DL1ABC", "none"},
      // Portable forms: a district digit after "/" is the district.
      {"W1AW/4", "W4"},
      {"K1ABC/0", "W0"},
      {"KH6XX/6", "KH6"},  // the digit is no district outside the USA
      {"K1ABC/4/P", "W4"},
      // Of two parts the shorter one, the first when equally long.
      {"VE3/K1ABC", "VE"},
      {"K1ABC/VE3", "VE"},
      {"G4ABC/W6", "W6"},
      {"KI6RRN/KL7", "KL7"},
      {"W6/VE3AB", "W6"},
      {"VE4GV/6Y", "none"},  // Jamaica
      {"KP4/K1ABC", "none"},
      {"K1AB/KH6", "KH6"},
      {"W1AW/KH6", "KH6"},
      // One last "P", "M", "QRP" or "A" is dropped, then looked up.
      {"K1ABC/P", "W1"},
      {"K1ABC/M", "W1"},
      {"K1ABC/QRP", "W1"},
      {"K1ABC/A", "W1"},
      {"VE3ABC/M", "VE"},
      // At sea or in the air there is no area.
      {"K1ABC/MM", "none"},
      {"K1ABC/AM", "none"},
      {"VE3ABC/MM", "none"},
      {"MM/K1ABC", "none"},
      // Three parts after the drop, and no digit, give none.
      {"K1ABC/4/LH", "none"},
      {"W/K/N", "none"},
      {"KW", "none"},
      {"K", "none"},
      {"", "none"},
      {"/", "none"},
      {"K1ABC/", "none"},
      {"599", "none"},
      {"K1-ABC", "W1"},         // looked up as far as a call's characters go
      {"K1ABCDEFGHIJK", "W1"},  // 13 characters
      {"K1ABCDEFGHIJKL", "none"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(areaText(callAreaOf(c.call)), c.area) << "call: " << c.call;
}

Country neverLookedUp(std::string_view /*part*/) {
  ADD_FAILURE() << "an exact entry is not looked up by its parts";
  return Country::kOther;
}

Country usaByPrefix(std::string_view part) {
  return part.empty() || part[0] == 'G' ? Country::kOther : Country::kUsa;
}

// An exact entry gives the entity; its district is the digit after "/" or
// the call's first digit.
TEST(EntityOfCall, TakesAnExactEntrysEntityWithTheCallsDistrict) {
  struct Case {
    std::string_view call;
    std::optional<Country> exact;
    CallEntity entity;
  };
  static const Case kCases[] = {
      {"AA0NN", Country::kAlaska, {Country::kAlaska, 0}},
      {"KH6DM", Country::kUsa, {Country::kUsa, '6'}},
      {"AH6ES/0", Country::kUsa, {Country::kUsa, '0'}},
      {"N2NL/MM", Country::kUsa, {Country::kUsa, '2'}},
      {"KE0BRZ/MN", Country::kUsa, {Country::kUsa, '0'}},
      {"VE3LBQ/BY4AOH", Country::kOther, {Country::kOther, 0}},
      {"NOCALL", Country::kUsa, {Country::kUsa, 0}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(entityOfCall(c.call, c.exact, neverLookedUp), c.entity)
        << "call: " << c.call;
  EXPECT_EQ(entityOfCall("G4ABC/W6", std::nullopt, usaByPrefix),
            (CallEntity{Country::kUsa, '6'}));
  EXPECT_EQ(entityOfCall("W6/G4ABC/P", std::nullopt, usaByPrefix),
            (CallEntity{Country::kUsa, '6'}));
}

// Every exact call the table keeps is found by the search and gives its
// entity.
TEST(CallAreaOf, FindsEveryExactCallOfTheTable) {
  std::size_t found = 0;
  for (const ExactCall& exact : kCountryTable.exactCalls) {
    ++found;
    const std::string_view call = exact.call();
    const CallEntity entity = entityOfCall(call, exact.country, neverLookedUp);
    const std::string expected =
        entity.country == Country::kUsa
            ? (entity.district == 0 ? "none"
                                    : std::string("W") + entity.district)
        : entity.country == Country::kAlaska ? "KL7"
        : entity.country == Country::kHawaii ? "KH6"
        : entity.country == Country::kCanada ? "VE"
                                             : "none";
    ASSERT_EQ(areaText(callAreaOf(call)), expected) << "call: " << call;
  }
  EXPECT_GT(found, 1000u);
  EXPECT_EQ(countryFileVersion().substr(0, 3), "VER");
}

}  // namespace
}  // namespace vwv
