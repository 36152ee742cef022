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

constexpr int kLetters = 26;

constexpr int codeKey(std::string_view code) {
  int key = 0;
  for (const char c : code) key = key * kLetters + (c - 'A');
  return key;
}

// Every code is two or three capital letters, so a direct index by the
// letters finds a slot in constant time.
struct CodeIndex {
  std::array<std::int8_t, kLetters * kLetters> two{};
  std::array<std::int8_t, kLetters * kLetters * kLetters> three{};
};

constexpr CodeIndex buildCodeIndex() {
  CodeIndex index;
  for (std::size_t row = 0; row < kStates.size(); ++row) {
    std::string_view codes = kStates[row].codes;
    while (!codes.empty()) {
      const std::size_t blank = std::min(codes.find(' '), codes.size());
      const std::string_view code = codes.substr(0, blank);
      const auto slot = std::int8_t(row + 1);
      if (code.size() == 2) {
        index.two[std::size_t(codeKey(code))] = slot;
      } else {
        index.three[std::size_t(codeKey(code))] = slot;
      }
      codes.remove_prefix(std::min(blank + 1, codes.size()));
    }
  }
  return index;
}

constexpr CodeIndex kCodeIndex = buildCodeIndex();

}  // namespace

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

StateIndex lookupState(std::string_view line, FieldSpan span) {
  const std::string_view text = trimBlanks(fieldText(line, span));
  if (text.size() < 2 || text.size() > 3) return -1;
  // The letters' places in the alphabet, as codeKey takes them; a character
  // that is no capital letter gives kLetters or more.
  const auto letter = [](char c) { return std::size_t(std::uint8_t(c - 'A')); };
  const std::size_t first = letter(text[0]);
  const std::size_t second = letter(text[1]);
  const std::size_t third = text.size() == 3 ? letter(text[2]) : 0;
  if (first >= kLetters || second >= kLetters || third >= kLetters) return -1;
  const std::size_t pair = first * kLetters + second;
  const std::int8_t slot = text.size() == 2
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
