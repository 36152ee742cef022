/*
 * Checks the naming rules on plain strings, first beside the log, then in an output directory.
 */
#include "driver/log_name.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

TEST(OutputBase, DropsTheLastFourCharacters) {
  EXPECT_EQ(outputBase("contest.log", ""), "contest");
  EXPECT_EQ(outputBase("dir.d/w1aw.txt", ""), "dir.d/w1aw");
  EXPECT_EQ(outputBase("mylog", ""), "m");  // no extension: cut all the same
  EXPECT_EQ(outputBase("a.lg", ""), "");
  EXPECT_EQ(outputBase("", ""), "");
  // Five characters is the shortest length that leaves anything.
  EXPECT_EQ(baseName("abcde"), "a");
}

TEST(OutputBase, PutsTheLogsFileNameIntoTheOutputDirectory) {
  EXPECT_EQ(outputBase("logs/2024/k3lr.log", "reports"), "reports/k3lr");
  EXPECT_EQ(outputBase("k3lr.adi", "/dev/shm/"), "/dev/shm/k3lr");
  EXPECT_EQ(outputBase("/mnt/cd/a.lg", "out"), "out/");  // as ".vwv" beside
  // Nothing follows the last slash, so the file part is empty before the cut.
  EXPECT_EQ(outputBase("dir.d/", "out"), "out/");
}

}  // namespace
}  // namespace vwv
