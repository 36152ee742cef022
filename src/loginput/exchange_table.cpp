/*
 * Maps the exchange code of a QSO to a state slot, and a slot to its report label and its area. A
 * code is folded to capitals and searched in a sorted table; the slot found, from 1 to 64, picks
 * the label by position and the area by range. That numbering alone ties the three tables
 * together, so a slot that moves must move in all of them. The compile-time checks guard the code
 * table, but not the order of the labels or the area ranges.
 */
#include "loginput/exchange_table.h"

#include <algorithm>

#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// The report's label of each slot; slot s is row s - 1.
constexpr std::array<std::string_view, kKnownStateCount> kStateLabels{{
    "CT ", "MA ", "ME ", "NH ", "RI ", "VT ", "NY ", "NJ ", "DE ", "PA ", "MD ",
    "DC ", "AL ", "GA ", "KY ", "NC ", "FL ", "SC ", "TN ", "VA ", "AR ", "LA ",
    "MS ", "NM ", "TX ", "OK ", "CA ", "AZ ", "ID ", "MT ", "NV ", "OR ", "UT ",
    "WA ", "WY ", "MI ", "OH ", "WV ", "IL ", "IN ", "WI ", "CO ", "IA ", "KS ",
    "MN ", "MO ", "NE ", "ND ", "SD ", "AK ", "HI ", "NB ", "NS ", "PEI", "NF ",
    "LAB", "PQ ", "ON ", "MB ", "SK ", "AB ", "BC ", "NMT", "YU ",
}};

struct ExchangeCode {
  std::string_view code;  // in capital letters
  StateIndex slot;
};

// Every accepted code and its slot, sorted by code for the binary search.
// Some slots have several codes: older and today's province codes share one,
// and the ARRL and RAC sections that lie in a state or province count for
// it (EMA and WMA for MA; MDC, Maryland with DC, for MD; PAC for HI; West
// Central Florida as WCF, as Sweepstakes logs have it, and as WCFL).
constexpr std::array kExchangeCodes{
    ExchangeCode{"AB", 61},  ExchangeCode{"AK", 50},   ExchangeCode{"AL", 13},
    ExchangeCode{"AR", 21},  ExchangeCode{"AZ", 28},   ExchangeCode{"BC", 62},
    ExchangeCode{"CA", 27},  ExchangeCode{"CO", 42},   ExchangeCode{"CT", 1},
    ExchangeCode{"DC", 12},  ExchangeCode{"DE", 9},    ExchangeCode{"DL", 9},
    ExchangeCode{"EB", 27},  ExchangeCode{"EMA", 2},   ExchangeCode{"ENY", 7},
    ExchangeCode{"EPA", 10}, ExchangeCode{"EWA", 34},  ExchangeCode{"FL", 17},
    ExchangeCode{"GA", 14},  ExchangeCode{"GH", 58},   ExchangeCode{"GTA", 58},
    ExchangeCode{"HI", 51},  ExchangeCode{"IA", 43},   ExchangeCode{"ID", 29},
    ExchangeCode{"IL", 39},  ExchangeCode{"IN", 40},   ExchangeCode{"KS", 44},
    ExchangeCode{"KY", 15},  ExchangeCode{"LA", 22},   ExchangeCode{"LAB", 56},
    ExchangeCode{"LAX", 27}, ExchangeCode{"LB", 56},   ExchangeCode{"MA", 2},
    ExchangeCode{"MB", 59},  ExchangeCode{"MD", 11},   ExchangeCode{"MDC", 11},
    ExchangeCode{"ME", 3},   ExchangeCode{"MI", 36},   ExchangeCode{"MN", 45},
    ExchangeCode{"MO", 46},  ExchangeCode{"MS", 23},   ExchangeCode{"MT", 30},
    ExchangeCode{"NB", 52},  ExchangeCode{"NC", 16},   ExchangeCode{"ND", 48},
    ExchangeCode{"NE", 47},  ExchangeCode{"NF", 55},   ExchangeCode{"NFL", 17},
    ExchangeCode{"NH", 4},   ExchangeCode{"NJ", 8},    ExchangeCode{"NL", 55},
    ExchangeCode{"NLI", 7},  ExchangeCode{"NM", 24},   ExchangeCode{"NMT", 63},
    ExchangeCode{"NNJ", 8},  ExchangeCode{"NNY", 7},   ExchangeCode{"NS", 53},
    ExchangeCode{"NT", 63},  ExchangeCode{"NTX", 25},  ExchangeCode{"NU", 63},
    ExchangeCode{"NV", 31},  ExchangeCode{"NY", 7},    ExchangeCode{"OH", 37},
    ExchangeCode{"OK", 26},  ExchangeCode{"ON", 58},   ExchangeCode{"ONE", 58},
    ExchangeCode{"ONN", 58}, ExchangeCode{"ONS", 58},  ExchangeCode{"OR", 32},
    ExchangeCode{"ORG", 27}, ExchangeCode{"PA", 10},   ExchangeCode{"PAC", 51},
    ExchangeCode{"PE", 54},  ExchangeCode{"PEI", 54},  ExchangeCode{"PQ", 57},
    ExchangeCode{"QC", 57},  ExchangeCode{"QU", 57},   ExchangeCode{"RI", 5},
    ExchangeCode{"SB", 27},  ExchangeCode{"SC", 18},   ExchangeCode{"SCV", 27},
    ExchangeCode{"SD", 49},  ExchangeCode{"SDG", 27},  ExchangeCode{"SF", 27},
    ExchangeCode{"SFL", 17}, ExchangeCode{"SJV", 27},  ExchangeCode{"SK", 60},
    ExchangeCode{"SNJ", 8},  ExchangeCode{"STX", 25},  ExchangeCode{"SV", 27},
    ExchangeCode{"TN", 19},  ExchangeCode{"TX", 25},   ExchangeCode{"UT", 33},
    ExchangeCode{"VA", 20},  ExchangeCode{"VT", 6},    ExchangeCode{"WA", 34},
    ExchangeCode{"WCF", 17}, ExchangeCode{"WCFL", 17}, ExchangeCode{"WI", 41},
    ExchangeCode{"WMA", 2},  ExchangeCode{"WNY", 7},   ExchangeCode{"WPA", 10},
    ExchangeCode{"WTX", 25}, ExchangeCode{"WV", 38},   ExchangeCode{"WWA", 34},
    ExchangeCode{"WY", 35},  ExchangeCode{"YT", 64},   ExchangeCode{"YU", 64},
};

// The slot bounds keep every slot that a lookup finds a valid row of kStateLabels. Capitals are
// required because lookupExchange folds its input to them, so a row with a small letter could
// never match.
constexpr bool isWellFormed(const ExchangeCode& row) {
  return row.code.size() <= kMaxCodeLength && row.slot >= 1 &&
         row.slot <= kKnownStateCount &&
         std::all_of(row.code.begin(), row.code.end(),
                     [](char c) { return c >= 'A' && c <= 'Z'; });
}

static_assert(std::all_of(kExchangeCodes.begin(), kExchangeCodes.end(),
                          isWellFormed),
              "codes are capital letters, at most kMaxCodeLength, of a slot");
// The search compares whole codes character by character, so "LAX" stands before "LB" and "WCF"
// before "WCFL". Testing with >= rejects a repeated code as well as one out of order.
static_assert(std::adjacent_find(kExchangeCodes.begin(), kExchangeCodes.end(),
                                 [](const ExchangeCode& a,
                                    const ExchangeCode& b) {
                                   return a.code >= b.code;
                                 }) == kExchangeCodes.end(),
              "exchange codes must be sorted and distinct");

}  // namespace

// Both ends of a range are inclusive. The ranges do not overlap and together cover slots 1 to 64,
// so each slot has exactly one area; the rows are not in slot order, as VE stands before KL7 and
// KH6.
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

// Scans the ranges in turn: slot 27 passes five rows and stops at W6. A value in no range gives
// null, so callers must test the result before using it.
const Area* areaOf(StateIndex state) {
  for (const Area& area : kAreaTable)
    if (state >= area.first && state <= area.last) return &area;
  return nullptr;
}

// Cuts the label at its bar and drops the padding: "W1 |" gives "W1", "KL7|" gives "KL7".
std::string_view areaName(const Area& area) {
  return trimBlanks(area.rowLabel.substr(0, area.rowLabel.find('|')));
}

StateIndex lookupExchange(std::string_view code) {
  // Must precede the copy, which would otherwise write past the end of the fixed buffer.
  if (code.size() > kMaxCodeLength) return kNoState;
  std::array<char, kMaxCodeLength> capitals{};
  std::transform(code.begin(), code.end(), capitals.begin(), upperAscii);
  const std::string_view wanted(capitals.data(), code.size());
  // Finds the first code not less than the wanted one, which need not be equal: "wma" becomes
  // "WMA" and finds slot 2, while "ZZ" runs to the end.
  const auto* row =
      std::lower_bound(kExchangeCodes.begin(), kExchangeCodes.end(), wanted,
                       [](const ExchangeCode& r, std::string_view text) {
                         return r.code < text;
                       });
  // The end is tested before the row is read. An empty code lands on the first row, "AB", differs
  // from it and gives kNoState.
  return row != kExchangeCodes.end() && row->code == wanted ? row->slot
                                                            : kNoState;
}

// Labels are padded to three characters, so "PQ " comes back for slot 57 with its blank.
std::string_view stateLabel(StateIndex index) {
  if (index == kUnknownState) return "***";
  // Slots count from 1 and rows from 0, so 0 or 65 would read outside the table; they give an
  // empty label instead.
  if (index < 1 || index > kKnownStateCount) return {};
  return kStateLabels[std::size_t(index - 1)];
}

}  // namespace vwv
