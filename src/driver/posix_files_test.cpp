#include "driver/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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

TEST(PosixFileSystem, NameWithANulIsNoLog) {
  char dir[] = "/tmp/vwv-nul-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string log = std::string(dir) + "/x.log";
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ::close(fd);
  PosixFileSystem files;
  EXPECT_NE(files.openLog(log), nullptr);
  // The NUL would otherwise cut the name to that of the other file.
  EXPECT_EQ(files.openLog(log + std::string("\0ab", 3)), nullptr);
  ::unlink(log.c_str());
  ::rmdir(dir);
}

}  // namespace
}  // namespace vwv
