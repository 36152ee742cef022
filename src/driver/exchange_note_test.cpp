/*
 * Holds the wording, order and threshold of the notes to exact strings. The exchange note is
 * tested through countQso, which tallyOf calls once per text, with repeated and operator+ building
 * the long lists. The other two tests set the tally's fields directly, so they do not depend on
 * how lines are counted.
 */
#include "driver/exchange_note.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vwv {
namespace {

// A tally of QSO lines whose exchanges are `texts`, in order; "CT" names a
// state.
Tally tallyOf(const std::vector<std::string>& texts) {
  Tally tally;
  for (const std::string& text : texts)
    countQso(tally, {3, 17, 12, StateIndex(text == "CT" ? 1 : -1), text});
  return tally;
}

std::vector<std::string> repeated(std::size_t n, const std::string& text) {
  return std::vector<std::string>(n, text);
}

// Argument-dependent lookup for these types searches only std, so the tests need this in their own
// namespace.
std::vector<std::string> operator+(std::vector<std::string> a,
                                   const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ExchangeNote, TellsWhenFewerThanHalfTheQsoLinesNameAState) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    const char* note;
  };
  // Exactly half already gives no note, hence 49 beside 50. In the last case the other seven are 3
  // numbers, 2 DX, 1 5W and 1 empty text, which is counted but not among the three named.
  const Case kCases[] = {
      {"no QSO line", {}, ""},
      {"49 of 100",
       repeated(49, "CT") + repeated(30, "KW") + repeated(21, "100"),
       "49 of 100 QSO lines name a W/VE state, province or section; "
       "the other 51 most often send: KW (30), a number (21)"},
      {"50 of 100", repeated(50, "CT") + repeated(50, "KW"), ""},
      {"every line", repeated(3, "CT"), ""},
      // Serial numbers, pooled; the first line's unknown slot is no state.
      {"numbers",
       {"0001", "0002", "599", "DX", "5W", "DX", "", "CT"},
       "1 of 8 QSO lines name a W/VE state, province or section; "
       "the other 7 most often send: a number (3), DX (2), 5W (1)"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(exchangeNote(tallyOf(c.texts)), c.note) << c.name;
}

TEST(OtherBandsNote, NamesTheBandsTheChartsDoNotShowMostFirst) {
  Tally tally;
  EXPECT_EQ(otherBandsNote(tally), "");
  tally.linesOnBand[3] = 40;  // 20 m, which the charts show
  EXPECT_EQ(otherBandsNote(tally), "");
  tally.linesOnBand[13] = 3;  // 17 m
  tally.linesOnBand[12] = 5;  // 30 m
  tally.linesOnBand[kOtherBand] = 1;
  tally.linesOnBand[8] = 3;  // 70 cm, as many as 17 m: in band order
  // 5 + 3 + 3 + 1 = 12: the 40 lines on band 3 stay out.
  EXPECT_EQ(otherBandsNote(tally),
            "12 QSO lines are on bands the charts do not show; 30 m (5), "
            "70 cm (3), 17 m (3), another or no band (1)");
}

TEST(CallSignNote, TellsWhatTheChartsByCallSignCountOnlyWhenThereAreSome) {
  Tally tally;
  tally.callSignLines = 915;
  EXPECT_EQ(callSignNote(tally), "");
  // The new tally is empty, so the 915 can only come from the outer one.
  tally.byCall = std::make_unique<Tally>();
  EXPECT_EQ(callSignNote(tally),
            "the charts by call sign count 915 QSO lines with a W/VE call; "
            "their areas W1 to W0 come from each call's digit, not from where "
            "the station is");
}

}  // namespace
}  // namespace vwv
