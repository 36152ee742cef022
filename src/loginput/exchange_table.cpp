#include "loginput/exchange_table.h"

#include <algorithm>

namespace vwv {

namespace {

struct StateRow {
  std::string_view label;
  std::string_view codes;  // the accepted codes, separated by spaces
};

// Slot s is row s - 1.
constexpr std::array<StateRow, kKnownStateCount> kStates{{
    {"CT ", "CT"},    {"MA ", "MA"},     {"ME ", "ME"},
    {"NH ", "NH"},    {"RI ", "RI"},     {"VT ", "VT"},
    {"NY ", "NY"},    {"NJ ", "NJ"},     {"DE ", "DE DL"},
    {"PA ", "PA"},    {"MD ", "MD"},     {"DC ", "DC"},
    {"AL ", "AL"},    {"GA ", "GA"},     {"KY ", "KY"},
    {"NC ", "NC"},    {"FL ", "FL"},     {"SC ", "SC"},
    {"TN ", "TN"},    {"VA ", "VA"},     {"AR ", "AR"},
    {"LA ", "LA"},    {"MS ", "MS"},     {"NM ", "NM"},
    {"TX ", "TX"},    {"OK ", "OK"},     {"CA ", "CA"},
    {"AZ ", "AZ"},    {"ID ", "ID"},     {"MT ", "MT"},
    {"NV ", "NV"},    {"OR ", "OR"},     {"UT ", "UT"},
    {"WA ", "WA"},    {"WY ", "WY"},     {"MI ", "MI"},
    {"OH ", "OH"},    {"WV ", "WV"},     {"IL ", "IL"},
    {"IN ", "IN"},    {"WI ", "WI"},     {"CO ", "CO"},
    {"IA ", "IA"},    {"KS ", "KS"},     {"MN ", "MN"},
    {"MO ", "MO"},    {"NE ", "NE"},     {"ND ", "ND"},
    {"SD ", "SD"},    {"AK ", "AK"},     {"HI ", "HI"},
    {"NB ", "NB"},    {"NS ", "NS"},     {"PEI", "PEI PE"},
    {"NF ", "NF NL"}, {"LAB", "LAB LB"}, {"PQ ", "PQ QU QC"},
    {"ON ", "ON"},    {"MB ", "MB"},     {"SK ", "SK"},
    {"AB ", "AB"},    {"BC ", "BC"},     {"NMT", "NMT NT NU"},
    {"YU ", "YU YT"},
}};

// Calls `take(code, slot)` for every accepted code.
template <typename Take>
constexpr void forEachCode(Take take) {
  for (std::size_t row = 0; row < kStates.size(); ++row) {
    std::string_view codes = kStates[row].codes;
    while (!codes.empty()) {
      const std::size_t blank = std::min(codes.find(' '), codes.size());
      take(codes.substr(0, blank), std::int8_t(row + 1));
      codes.remove_prefix(std::min(blank + 1, codes.size()));
    }
  }
}

constexpr TwoLetterIndex buildTwoLetterCodes() {
  TwoLetterIndex index{};
  forEachCode([&index](std::string_view code, std::int8_t slot) {
    if (code.size() == 2)
      index[std::size_t(code[0] - 'A') * kLetters +
            std::size_t(code[1] - 'A')] = slot;
  });
  return index;
}

// The key tells codes apart in either case only when they are letters.
constexpr bool threeLetterCodesAreLetters() {
  bool letters = true;
  forEachCode([&letters](std::string_view code, std::int8_t) {
    if (code.size() != 3) return;
    for (const char c : code) letters = letters && c >= 'A' && c <= 'Z';
  });
  return letters;
}
static_assert(threeLetterCodesAreLetters());

constexpr std::size_t countThreeLetterCodes() {
  std::size_t count = 0;
  forEachCode([&count](std::string_view code, std::int8_t) {
    if (code.size() == 3) ++count;
  });
  return count;
}
static_assert(countThreeLetterCodes() == kThreeLetterCodeCount);

constexpr std::array<ThreeLetterCode, kThreeLetterCodeCount>
buildThreeLetterCodes() {
  std::array<ThreeLetterCode, kThreeLetterCodeCount> codes{};
  std::size_t count = 0;
  forEachCode([&codes, &count](std::string_view code, std::int8_t slot) {
    if (code.size() == 3)
      codes[count++] = {foldedThreeLetterKey(code.data()), slot};
  });
  return codes;
}

}  // namespace

constexpr TwoLetterIndex kTwoLetterCodes = buildTwoLetterCodes();

constexpr std::array<ThreeLetterCode, kThreeLetterCodeCount> kThreeLetterCodes =
    buildThreeLetterCodes();

const std::array<Area, 13> kAreaTable{{
    {"W1 |", 1, 6},
    {"W2 |", 7, 8},
    {"W3 |", 9, 12},
    {"W4 |", 13, 20},
    {"W5 |", 21, 26},
    {"W6 |", 27, 27},
    {"W7 |", 28, 35},
    {"W8 |", 36, 38},
    {"W9 |", 39, 41},
    {"W0 |", 42, 49},
    {"VE |", 52, 64},
    {"KL7|", 50, 50},
    {"KH6|", 51, 51},
}};

const Area* areaOf(StateIndex state) {
  for (const Area& area : kAreaTable)
    if (state >= area.first && state <= area.last) return &area;
  return nullptr;
}

std::string_view areaName(const Area& area) {
  return trimBlanks(area.rowLabel.substr(0, area.rowLabel.find('|')));
}

StateIndex lookupTrimmedCode(std::string_view code) {
  switch (code.size()) {
    case 2:
      return lookupTwoLetterCode(code[0], code[1]);
    case 3:
      return lookupThreeLetterCode(code.data());
    default:
      return -1;
  }
}

std::string_view stateLabel(StateIndex index) {
  if (index == kUnknownState) return "***";
  if (index < 1 || index > kKnownStateCount) return {};
  return kStates[std::size_t(index - 1)].label;
}

}  // namespace vwv
