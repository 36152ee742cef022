/*
 * Pins the exchange lookup, the slot labels and the call areas to fixed slot numbers, so that a
 * shifted table row fails under the slot or field it breaks. Codes are trimmed before the lookup,
 * which takes every blank it meets as a mismatch. Slots just outside the known range are tried as
 * well, since labels and areas answer them differently.
 */
#include "loginput/exchange_table.h"

#include <gtest/gtest.h>

#include "loginput/text_primitives.h"

namespace vwv {
namespace {

// Two letters index a table, other lengths go to a binary search: "ca" reads entry 2 * 26 + 0 =
// 52, slot 27, while "pei" is put in capitals and searched.
TEST(LookupExchange, MatchesTrimmedCodesInEitherCase) {
  struct Case {
    std::string_view field;
    StateIndex expected;
  };
  // "NMTNMTNMT" has nine characters, one more than the lookup's buffer of capitals holds, so its
  // length must be refused before the copy.
  static const Case kCases[] = {
      {"CT", 1},
      {"  CT \t", 1},
      {"DE", 9},
      {"DL", 9},
      {"PQ", 57},
      {"QU", 57},
      {"QC", 57},
      {"PEI", 54},
      {"LAB", 56},
      {"NMT", 63},
      {"YU", 64},
      {"CA", 27},
      {"ca", 27},
      {"Ca", 27},
      {"cA  ", 27},
      {"pei", 54},
      {"Lab", 56},
      {"nmT  ", 63},
      {"qc", 57},
      // Only ASCII letters fold: no other character agrees with a letter.
      {"C\x03", -1},
      {"\xc3\xa1", -1},
      {"C@", -1},
      {"C[", -1},
      {"PE\x09", 54},
      {"PEi", 54},
      {"LA\x02", -1},
      {"N\x0dT", -1},
      {"NM\xd4", -1},
      {"PE\xc9", -1},
      {"CA1", -1},
      {"CT.", -1},
      {"", -1},
      {"C", -1},
      {"DX", -1},
      {"100", -1},
      {"PEIX", -1},
      {"C T", -1},
      // Today's province and territory codes share the older codes' slots.
      {"PE", 54},
      {"NL", 55},
      {"LB", 56},
      {"NT", 63},
      {"NU", 63},
      {"YT", 64},
      {"PEX", -1},
      {"NLB", -1},
      {"CT    ", 1},
      {"CT  \t", 1},
      {"CT\r", 1},
      {"CT  X", -1},
      {"PEI   ", 54},
      {"NMTNMTNMT", -1},  // longer than any code the table may hold
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(lookupExchange(trimBlanks(c.field)), c.expected)
        << "field '" << c.field << "'";
  }
}

TEST(StateLabel, CoversKnownSlotsAndTheUnknownSlot) {
  EXPECT_EQ(stateLabel(1), "CT ");
  EXPECT_EQ(stateLabel(54), "PEI");
  EXPECT_EQ(stateLabel(64), "YU ");
  EXPECT_EQ(stateLabel(65), "***");
  EXPECT_EQ(stateLabel(0), "");
  EXPECT_EQ(stateLabel(66), "");
}

TEST(AreaTable, CoversEveryKnownSlotOnce) {
  // Counts rather than flags: an overlap of two areas shows as 2, a gap as 0. Slots index it
  // directly, hence the extra element.
  int seen[kKnownStateCount + 1] = {};
  for (const Area& area : kAreaTable) {
    EXPECT_EQ(area.rowLabel.size(), 4u);
    for (StateIndex s = area.first; s <= area.last; ++s) ++seen[s];
  }
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    EXPECT_EQ(seen[s], 1) << "slot " << s;
}

TEST(AreaOf, FindsTheAreaOfEachKnownSlotAndNoneElse) {
  struct Case {
    StateIndex state;
    std::string_view area;  // empty: none
  };
  const Case kCases[] = {
      {1, "W1"},   {6, "W1"},           {12, "W3"}, {49, "W0"},
      {50, "KL7"}, {51, "KH6"},         {52, "VE"}, {64, "VE"},
      {0, ""},     {kUnknownState, ""}, {-1, ""},
  };
  for (const Case& c : kCases) {
    const Area* area = areaOf(c.state);
    // areaOf gives nullptr for no area, which becomes empty text here before areaName could
    // dereference it.
    EXPECT_EQ(area ? areaName(*area) : "", c.area) << "slot " << c.state;
  }
}

}  // namespace
}  // namespace vwv
