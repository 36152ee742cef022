/*
 * Checks the tile-grid map in two tests: one for the rules that hold for every square, one for the
 * geography. States are named by label and turned into slots by slotOf, but the Canadian checks
 * rely on the slots from NB to the last known one being Canada's.
 */
#include "report/tile_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <utility>

#include "loginput/text_primitives.h"

namespace vwv {
namespace {

// Labels are trimmed before the comparison, since they may be padded; a label that matches no slot
// gives -1.
StateIndex slotOf(std::string_view label) {
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    if (trimBlanks(stateLabel(s)) == label) return s;
  return -1;
}

bool isCanadian(StateIndex s) { return s >= slotOf("NB"); }

TEST(TileGrid, EveryStateHasASquareOfItsOwn) {
  std::set<std::pair<int, int>> taken;
  for (StateIndex s = 1; s <= kKnownStateCount; ++s) {
    const TilePlace place = tilePlace(s);
    EXPECT_GE(place.column, 0) << stateLabel(s);
    EXPECT_LT(place.column, kTileColumns) << stateLabel(s);
    EXPECT_GE(place.row, 0) << stateLabel(s);
    EXPECT_LT(place.row, kTileRows) << stateLabel(s);
    // insert gives false in second when the pair is already in the set, so two states on one
    // square fail here.
    EXPECT_TRUE(taken.insert({place.column, place.row}).second)
        << stateLabel(s) << " shares its square";
  }
  // Slots 0 and kUnknownState lie just outside the known range, one on each side.
  EXPECT_EQ(tilePlace(0).column, -1);
  EXPECT_EQ(tilePlace(kUnknownState).row, -1);
}

TEST(TileGrid, LiesRoughlyAsTheMapDoes) {
  // Alaska and Hawaii alone in the left column, Alaska at the top.
  for (StateIndex s = 1; s <= kKnownStateCount; ++s) {
    const bool apart = s == slotOf("AK") || s == slotOf("HI");
    // Comparing the two truth values checks both ways: AK and HI must be in column 0, and no other
    // state may be.
    EXPECT_EQ(tilePlace(s).column == 0, apart) << stateLabel(s);
  }
  EXPECT_LT(tilePlace(slotOf("AK")).row, tilePlace(slotOf("HI")).row);
  // In every column Canada lies above the USA.
  for (StateIndex ca = slotOf("NB"); ca <= kKnownStateCount; ++ca) {
    for (StateIndex us = 1; us < slotOf("NB"); ++us) {
      if (tilePlace(ca).column != tilePlace(us).column || us == slotOf("HI"))
        continue;
      EXPECT_LT(tilePlace(ca).row, tilePlace(us).row)
          << stateLabel(ca) << " above " << stateLabel(us);
    }
  }
  // West to east, north to south, where it is plain.
  const auto west = [](std::string_view a, std::string_view b) {
    return tilePlace(slotOf(a)).column < tilePlace(slotOf(b)).column;
  };
  const auto north = [](std::string_view a, std::string_view b) {
    return tilePlace(slotOf(a)).row < tilePlace(slotOf(b)).row;
  };
  EXPECT_TRUE(west("WA", "ME") && west("BC", "PQ") && west("CA", "NY"));
  EXPECT_TRUE(west("TX", "FL") && west("ON", "PQ") && west("OH", "PA"));
  EXPECT_TRUE(north("ND", "TX") && north("MN", "LA") && north("NY", "FL"));
  EXPECT_TRUE(north("YU", "BC") && isCanadian(slotOf("YU")));
}

}  // namespace
}  // namespace vwv
