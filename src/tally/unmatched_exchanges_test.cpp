#include "tally/unmatched_exchanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vwv {
namespace {

std::string mostCommonOf(const std::vector<std::string>& texts,
                         std::size_t n = 3) {
  UnmatchedExchanges unmatched;
  for (const std::string& text : texts) unmatched.add(text);
  EXPECT_EQ(unmatched.total(), texts.size());
  return unmatched.mostCommon(n);
}

TEST(UnmatchedExchanges, ListsTheMostCommonTextsWithTheirCounts) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    const char* mostCommon;
  };
  const Case kCases[] = {
      {"nothing counted", {}, ""},
      {"numbers pooled", {"599", "0001", "KW", "12"}, "a number (3), KW (1)"},
      // As the log writes them: letter case tells texts apart.
      {"most common first",
       {"DX", "KW", "kw", "KW", "5W", "KW", "DX"},
       "KW (3), DX (2), kw (1)"},
      {"ties in the order first counted",
       {"B", "A", "C", "A", "B", "C", "D"},
       "B (2), A (2), C (2)"},
      {"the empty exchange", {"", "KW", ""}, "nothing (2), KW (1)"},
      // A longer text, or one with a character that a terminal could take
      // as a command, is kept with the rest.
      {"other texts",
       {"ABCDEFGHI", "\x1b[2J", "ABCDEFGH", "N\xc3\x98"},
       "other texts (3), ABCDEFGH (1)"},
      {"a number among letters is a text",
       {"5NN", "1K", "+5"},
       "5NN (1), 1K (1), +5 (1)"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(mostCommonOf(c.texts), c.mostCommon) << c.name;
}

TEST(UnmatchedExchanges, KeepsAFixedNumberOfTextsAndPoolsTheRest) {
  // A million different texts: the first ones are kept one by one, and one
  // that is kept still counts by itself after the rest are pooled.
  UnmatchedExchanges unmatched;
  constexpr int kTexts = 1'000'000;
  for (int i = 0; i < kTexts; ++i) unmatched.add('X' + std::to_string(i));
  for (int i = 0; i < 3; ++i) unmatched.add("X1");
  unmatched.add("7");
  EXPECT_EQ(unmatched.total(), kTexts + 4u);
  EXPECT_EQ(unmatched.mostCommon(4),
            std::string("other texts (") +
                std::to_string(kTexts - UnmatchedExchanges::kKeptTexts) +
                "), X1 (4), X0 (1), X2 (1)");
}

}  // namespace
}  // namespace vwv
