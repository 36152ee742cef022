#include "driver/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vwv {
namespace {

TEST(FdByteSink, WritesEachCallWholeAndSkipsTheNullDevice) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  {
    FdByteSink sink(pipeFds[1]);
    sink.write("*");
    sink.write("line\r\n");
  }
  ::close(pipeFds[1]);
  char bytes[16] = {};
  EXPECT_EQ(::read(pipeFds[0], bytes, sizeof bytes), 7);
  EXPECT_STREQ(bytes, "*line\r\n");
  ::close(pipeFds[0]);

  const int null = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(null, 0);
  FdByteSink discarding(null);
  ::close(null);  // a write that reached the descriptor would now fail
  EXPECT_NO_THROW(discarding.write("*"));
}

}  // namespace
}  // namespace vwv
