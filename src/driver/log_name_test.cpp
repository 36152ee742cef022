#include "driver/log_name.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

TEST(ReportName, DropsTheLastFourCharacters) {
  EXPECT_EQ(reportName("contest.log"), "contest.vwv");
  EXPECT_EQ(reportName("dir.d/w1aw.txt"), "dir.d/w1aw.vwv");
  EXPECT_EQ(reportName("mylog"), "m.vwv");  // no extension: cut all the same
  EXPECT_EQ(reportName("a.lg"), ".vwv");
  EXPECT_EQ(reportName(""), ".vwv");
  EXPECT_EQ(baseName("abcde"), "a");
}

}  // namespace
}  // namespace vwv
