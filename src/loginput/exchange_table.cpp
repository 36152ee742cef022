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

constexpr std::size_t codeKey(std::string_view code) {
  std::size_t key = 0;
  for (const char c : code) key = key * kLetters + std::size_t(c - 'A');
  return key;
}

constexpr CodeIndex buildCodeIndex() {
  CodeIndex index;
  for (std::size_t row = 0; row < kStates.size(); ++row) {
    std::string_view codes = kStates[row].codes;
    while (!codes.empty()) {
      const std::size_t blank = std::min(codes.find(' '), codes.size());
      const std::string_view code = codes.substr(0, blank);
      const auto slot = std::int8_t(row + 1);
      if (code.size() == 2) {
        index.two[codeKey(code)] = slot;
      } else {
        index.three[codeKey(code)] = slot;
      }
      codes.remove_prefix(std::min(blank + 1, codes.size()));
    }
  }
  return index;
}

}  // namespace

constexpr CodeIndex kCodeIndex = buildCodeIndex();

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
  if (code.size() < 2 || code.size() > 3) return -1;
  const std::size_t first = letterPlace(code[0]);
  const std::size_t second = letterPlace(code[1]);
  const std::size_t third = code.size() == 3 ? letterPlace(code[2]) : 0;
  if (first >= kLetters || second >= kLetters || third >= kLetters) return -1;
  const std::size_t pair = first * kLetters + second;
  const std::int8_t slot = code.size() == 2
                               ? kCodeIndex.two[pair]
                               : kCodeIndex.three[pair * kLetters + third];
  return slot > 0 ? slot : -1;
}

std::string_view stateLabel(StateIndex index) {
  if (index == kUnknownState) return "***";
  if (index < 1 || index > kKnownStateCount) return {};
  return kStates[std::size_t(index - 1)].label;
}

}  // namespace vwv
