/*
 * Checks the padding and the digits through a helper that returns just what one call appended.
 */
#include "report/format_int.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

std::string formatInt(std::int64_t value, int width = 0) {
  std::string out = "|";  // appends to what is there
  vwv::formatInt(out, value, width);
  return out.substr(1);
}

TEST(FormatInt, PadsOnTheLeftAndWidensForLongNumbers) {
  EXPECT_EQ(formatInt(7, 4), "   7");
  EXPECT_EQ(formatInt(0, 3), "  0");
  EXPECT_EQ(formatInt(-5, 3), " -5");
  EXPECT_EQ(formatInt(12345, 4), "12345");
  // 4000000000 does not fit in a signed 32-bit number, so narrowing on the way would show here.
  EXPECT_EQ(formatInt(4000000000, 3), "4000000000");
  EXPECT_EQ(formatInt(18), "18");
}

}  // namespace
}  // namespace vwv
