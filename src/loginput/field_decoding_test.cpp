/*
 * Checks how fields of a log line become numbers and band indexes, mostly by looping over tables
 * of inputs and expected results. The integer cases go through parseIntField, so they cover the
 * cutting of the field as well as parseIntText. Bands are reached by two routes: exact codes for
 * the Vexo export and header tables, and leading digits for Cabrillo frequencies. In the band
 * tables 10 is kOtherBand, the answer for input that fits no band.
 */
#include "loginput/field_decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vwv {
namespace {

TEST(ParseIntField, ReadsTheWholeTrimmedField) {
  struct Case {
    std::string_view text;
    std::int32_t expected;
  };
  // The sign is taken before the base mark, so "-$a" is -10 but "$-5" fails, as '-' is no digit. A
  // magnitude of 32768 passes only with a minus: "-$8000" is -32768 and "$8000" gives -1. The
  // eleven nines stop at 99999, the first magnitude above 32768, long before 32 bits could
  // overflow.
  static const Case kCases[] = {
      {"  07 ", 7},        {"+5", 5},          {"-12", -12},  {"$1F", 31},
      {"-$a", -10},        {"%101", 5},        {"0", 0},      {"", -1},
      {"   ", -1},         {"12a", -1},        {"+", -1},     {"$", -1},
      {"-%", -1},          {"%102", -1},       {"1 2", -1},   {"$G", -1},
      {"32767", 32767},    {"-32768", -32768}, {"32768", -1},  // 16-bit range
      {"99999999999", -1}, {"09", 9},          {" 7", 7},     {"7 ", 7},
      {"$F", 15},          {"1a", -1},         {"a1", -1},  // two characters
      {"+-5", -1},         {"--5", -1},        {"$-5", -1},   {"%+1", -1},
      {"- 5", -1},         {"0x10", -1},       {"$ff", 255},  {"$8000", -1},
      {"-$8000", -32768},  {"-32769", -1},     {"\v7", -1},  // sign, base
  };
  for (const Case& c : kCases) {
    // The span is wider than every text here, so the whole text is the field.
    EXPECT_EQ(parseIntField(c.text, {1, 20}), c.expected)
        << "text '" << c.text << "'";
  }
  // Spans count from 1: the two characters from the ninth on are "17".
  EXPECT_EQ(parseIntField("2024-02-17 0930", {9, 2}), 17);
  EXPECT_EQ(parseIntField("short", kAbsentSpan), -1);
}

// The first two of the five columns of a frequency in kHz: its whole MHz.
TEST(DecodeCabrilloBandColumns, ReadsTheWholeMhz) {
  // "7030 " is left-aligned, so its columns read 70, which is no band; "  144" fails because its
  // second column is blank.
  const std::pair<std::string_view, BandIndex> kColumnsAndBands[] = {
      {"14025", 3}, {" 3525", 1}, {"01830", 0},  {" 1830", 0},
      {" 7030", 2}, {"07030", 2}, {"03525", 1},  {"21025", 4},
      {"28025", 5}, {"50100", 6}, {"  144", 10}, {"7030 ", 10},
  };
  for (const auto& [columns, band] : kColumnsAndBands) {
    EXPECT_EQ(decodeCabrilloBandColumns(columns[0], columns[1]), band)
        << "columns '" << columns << "'";
  }
}

TEST(DecodeBand, MatchesTheUntrimmedFieldExactly) {
  struct Case {
    LogKind kind;
    std::string_view field;
    BandIndex expected;
  };
  // "2400" matches the catch-all's own row while "240" matches none, yet both give 10.
  static const Case kCases[] = {
      {LogKind::kVexo, "7  ", 2},
      {LogKind::kVexo, "7 x", 10},
      {LogKind::kVexo, "7", 10},  // the line ends before the field does
      {LogKind::kVexo, "1.9", 0},
      {LogKind::kVexo, "120", 9},
      {LogKind::kVexo, "144", 7},
      {LogKind::kVexo, "240", 10},
      {LogKind::kVexo, "3.5", 1},
      {LogKind::kVexo, "14 ", 3},
      {LogKind::kVexo, "21 ", 4},
      {LogKind::kVexo, "28 ", 5},
      {LogKind::kVexo, "50 ", 6},
      {LogKind::kVexo, "430", 8},
      {LogKind::kHeaderTable, "2400", 10},
      {LogKind::kHeaderTable, "1200", 9},
      {LogKind::kHeaderTable, "   7", 2},
      {LogKind::kHeaderTable, "7", 10},
      {LogKind::kHeaderTable, " 1.9", 0},
      {LogKind::kHeaderTable, " 3.5", 1},
      {LogKind::kHeaderTable, "  14", 3},
      {LogKind::kHeaderTable, "  21", 4},
      {LogKind::kHeaderTable, "  28", 5},
      {LogKind::kHeaderTable, "  50", 6},
      {LogKind::kHeaderTable, " 144", 7},
      {LogKind::kHeaderTable, " 430", 8},
      {LogKind::kHeaderTable, "14  ", 10},  // the spaces of a code count
      {LogKind::kNone, "14 ", 10},
      {LogKind::kCabrillo, "14 ",
       10},  // no codes: its frequency gives the band
      {LogKind::kNone,
       "\x02"
       "14",
       10},  // no key of another kind's code
  };
  for (const Case& c : kCases) {
    // The width must equal that of the kind's codes, since padding is compared too.
    const std::int16_t width = c.kind == LogKind::kVexo ? 3 : 4;
    EXPECT_EQ(decodeBand(c.kind, c.field, {1, width}), c.expected)
        << "kind " << int(c.kind) << " field '" << c.field << "'";
  }
}

TEST(DecodeFrequencyField, RightAlignsUpToFiveDigits) {
  struct Case {
    std::string_view field;
    BandIndex expected;
  };
  // Four digits get a blank in front, so "7025" reads as 7 MHz; " 7025" fails because its own
  // blank is no digit.
  static const Case kCases[] = {
      {"1830", 0},  {"01830", 0},   {"3525", 1},   {"7025", 2},
      {"07025", 2}, {"14025", 3},   {"21200", 4},  {"28498", 5},
      {"50100", 6}, {"7", 10},      {"50", 10},    {"144", 10},
      {"", 10},     {"144100", 10}, {"1.2G", 10},  {"14025.5", 10},
      {"7O25", 10}, {"-7025", 10},  {"+7025", 10}, {" 7025", 10},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(decodeFrequencyField(c.field), c.expected)
        << "field '" << c.field << "'";
  }
}

// The catch-all collects many bands, and an index outside the table none.
TEST(BandMhz, GivesNoneForTheCatchAllAndOutsideTheTable) {
  EXPECT_EQ(bandMhz(kOtherBand), "");
  EXPECT_EQ(bandMhz(-1), "");
  // kBandCount is the first index past the table.
  EXPECT_EQ(bandMhz(kBandCount), "");
}

}  // namespace
}  // namespace vwv
