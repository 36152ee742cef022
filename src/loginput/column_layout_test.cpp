/*
 * Checks how the end columns of header words become field spans. Expected numbers are 1-based
 * columns of the header strings, so adding or removing a blank there shifts them.
 */
#include "loginput/column_layout.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

void expectSpan(FieldSpan actual, FieldSpan expected, const char* name) {
  EXPECT_EQ(actual.start, expected.start) << name;
  EXPECT_EQ(actual.width, expected.width) << name;
}

TEST(HeaderWordEnd, GivesTheColumnOfTheWordsLastCharacter) {
  EXPECT_EQ(headerWordEnd("mon day time", "day"), 7);
  EXPECT_EQ(headerWordEnd("mon day time", "time"), 12);
  // Found at column 0, the five letters end at 0 + 5 - 1 = 4.
  EXPECT_EQ(headerWordEnd("mon day time", "multi"), 4);  // absent word
  EXPECT_EQ(headerWordEnd("daytime time", "time"), 7);   // inside a word
  EXPECT_EQ(headerWordEnd("mon day time", "Day"), 2);    // case-sensitive
}

TEST(BuildLayout, DerivesHeaderTableSpansFromTheHeader) {
  const auto layout =
      buildLayout(LogKind::kHeaderTable,
                  "mon day time  callsign     sent rcvd  multi  MHz mode");
  // Stops the test before an empty optional is dereferenced.
  ASSERT_TRUE(layout.has_value());
  // "day" ends in column 7 and its span starts one earlier, at 6.
  expectSpan(layout->day, {6, 2}, "day");
  expectSpan(layout->hour, {9, 2}, "hour");
  expectSpan(layout->time, {9, 4}, "time");
  expectSpan(layout->mon, {2, 2}, "mon");
  expectSpan(layout->exch, kAbsentSpan, "exch");

  const auto withBlanks =
      buildLayout(LogKind::kHeaderTable, "   mon day time  callsign");
  expectSpan(withBlanks->day, {9, 2}, "day after leading blanks");
  // An absent word still yields a span, not kAbsentSpan.
  expectSpan(withBlanks->multi, {4, 1}, "absent multi");
}

TEST(BuildLayout, GivesNoneForAKindWithoutLayout) {
  EXPECT_FALSE(buildLayout(LogKind::kNone, "").has_value());
}

}  // namespace
}  // namespace vwv
