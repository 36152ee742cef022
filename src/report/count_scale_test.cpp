/*
 * Checks how CountScale splits counts into classes and spreads these over the colour steps. The
 * helper writes a whole scale as one text, so a single comparison covers bounds and steps
 * together.
 */
#include "report/count_scale.h"

#include <gtest/gtest.h>

#include <string>

namespace vwv {
namespace {

// The classes as "lowest-highest@step".
std::string classes(const CountScale& scale) {
  std::string out;
  for (int c = 0; c < scale.classes(); ++c) {
    if (c > 0) out += ' ';
    out += std::to_string(scale.lowest(c)) + '-' +
           std::to_string(scale.highest(c)) + '@' +
           std::to_string(scale.step(c));
  }
  return out;
}

// For 41 the ladder counts 1, 2, 5, 10 and 20 are reached, which makes five classes, the top one
// ending at 41 and not 49. Class 1 is drawn in step (1 * 8 + 2) / 4 = 2, and the last class in
// step 8.
TEST(CountScale, ClimbsTheLadderToTheLargestCount) {
  static const struct {
    Count largest;
    const char* classes;
  } kCases[] = {
      {0, ""},
      {1, "1-1@0"},
      {2, "1-1@0 2-2@8"},
      {4, "1-1@0 2-4@8"},
      {5, "1-1@0 2-4@4 5-5@8"},
      {41, "1-1@0 2-4@2 5-9@4 10-19@6 20-41@8"},
      {530,
       "1-1@0 2-4@1 5-9@2 10-19@3 20-49@4 50-99@5 100-199@6 200-499@7 "
       "500-530@8"},
      // The top class takes everything above its lowest count.
      {4000000000u,
       "1-1@0 2-4@1 5-9@2 10-19@3 20-49@4 50-99@5 100-199@6 200-499@7 "
       "500-4000000000@8"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(classes(CountScale(c.largest)), c.classes)
        << "largest: " << c.largest;
  }
}

TEST(CountScale, PutsEveryCountInTheClassThatHoldsIt) {
  const CountScale scale(530);
  EXPECT_EQ(scale.classOf(0), -1);
  // Runs past the largest count, 530, to show that greater counts still fall in the top class.
  for (Count count = 1; count <= 600; ++count) {
    const int c = scale.classOf(count);
    ASSERT_GE(c, 0) << count;
    EXPECT_LE(scale.lowest(c), count) << count;
    // The top class has no upper check, as its highest count is 530 and the loop goes to 600.
    if (c + 1 < scale.classes()) {
      EXPECT_LE(count, scale.highest(c)) << count;
    }
  }
  // A scale of a single class draws it in the darkest step.
  EXPECT_EQ(CountScale(1).classOf(1), 0);
  // A single class needs its own answer, since spreading divides by the number of classes less
  // one.
  EXPECT_EQ(CountScale(1).step(0), 0);
}

}  // namespace
}  // namespace vwv
