#include <csignal>
#include <optional>
#include <string>

#include "driver/posix_files.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  // A closed console or a file-size limit must fail a write, not kill the
  // run half way and leave a temporary report behind.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  vwv::FdByteSink console(1);
  vwv::FdByteSource input(0, false);
  vwv::PosixFileSystem files;
  const std::optional<std::string> argument =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  return vwv::runVwv(argument, {console, input, files});
}
