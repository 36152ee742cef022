/*
 * Runs hasCallSignForm over a table of texts, each with the answer expected.
 */
#include "callsign/call_form.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

TEST(HasCallSignForm, WantsALetterDigitsAndALetterInOnePart) {
  struct Case {
    std::string_view text;
    bool call;
  };
  // "K/1A" and "KW/1A" would pass if the state outlived the "/". The texts of 13 and 14 characters
  // hold the length limit from both sides, and the one with "\xc3\x84" shows that bytes outside
  // ASCII are refused.
  static const Case kCases[] = {
      {"K5ZD", true},
      {"2E0ABC", true},
      {"3DA0RU", true},
      {"W1AW/4", true},
      {"VE3/K1ABC", true},
      {"k5zd", true},
      {"KH6/W1AW", true},
      {"K1A", true},
      {"W100AW", true},
      {"A1B2C3D4E5F6G", true},  // 13 characters
      {"599", false},
      {"5NN", false},
      {"05", false},
      {"3A", false},
      {"100W", false},
      {"KW", false},
      {"EMA", false},
      {"", false},
      {"K1", false},
      {"1A1", false},
      {"K/1A", false},
      {"KW/1A", false},
      {"A1B2C3D4E5F6GH", false},  // 14 characters
      {"K1-ABC", false},
      {"K1ABC.", false},
      {"K1\xc3\x84", false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(hasCallSignForm(c.text), c.call) << "text: " << c.text;
}

}  // namespace
}  // namespace vwv
