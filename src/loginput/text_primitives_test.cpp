/*
 * Checks column cutting, trimming and prefix comparison, mostly at their edges: empty texts, spans
 * outside the text and texts of unequal length.
 */
#include "loginput/text_primitives.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

// For {5, 10} the cut starts at index 4 of seven characters, so min(3, 10) leaves "efg". For {-5,
// 2} the start moves to 1 but the width stays 2, which gives "ab".
TEST(FieldText, CutsByColumnSpan) {
  struct Case {
    std::string_view text;
    FieldSpan span;
    std::string_view expected;
  };
  static const Case kCases[] =
      {
          {"abcdefg", {-1, 0}, ""},
          {"abcdefg", {0, 3}, "abc"},  // a start below 1 counts as 1
          {"abcdefg", {-5, 2}, "ab"},
          {"abcdefg", {5, 10}, "efg"},  // runs past the end
          {"abcdefg", {8, 1}, ""},      // starts past the end
          {"abcdefg", {2, -1}, ""},     // negative width
          {"abcdefg", {3, 0}, ""},
          {"abcdefg", {7, 1}, "g"},
          {"", {1, 5}, ""},
      };
  for (const Case& c : kCases) {
    EXPECT_EQ(fieldText(c.text, c.span), c.expected)
        << "text '" << c.text << "' span (" << c.span.start << ", "
        << c.span.width << ")";
  }
}

TEST(TrimBlanks, RemovesBlanksAndBreaksAtBothEnds) {
  EXPECT_EQ(trimBlanks(" \t\r\n "), "");
  EXPECT_EQ(trimBlanks("  CT \t"), "CT");
  // A blank inside the value stays.
  EXPECT_EQ(trimBlanks(" N Y "), "N Y");
  EXPECT_EQ(trimBlanks("\vCT"), "\vCT");  // only TAB, LF, CR and space go
}

TEST(PrefixAgree, ComparesUpToTheShorterText) {
  EXPECT_TRUE(prefixAgree("", "anything"));
  EXPECT_TRUE(prefixAgree("START", "START-OF-LOG:"));
  EXPECT_TRUE(prefixAgree("START-OF-LOG: 3.0", "START-OF-LOG:"));
  // Seven characters are compared, and the last pair differs: the digit 0 against the letter O.
  EXPECT_FALSE(prefixAgree("START-0", "START-OF-LOG:"));
  EXPECT_FALSE(prefixAgree("start", "START"));
}

}  // namespace
}  // namespace vwv
