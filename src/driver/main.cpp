#include <csignal>
#include <optional>
#include <string>

#include "driver/posix_files.h"
#include "driver/run.h"

int main(int argc, char** argv) {
  // A closed console must fail a write, not kill the run half way.
  std::signal(SIGPIPE, SIG_IGN);
  vwv::FdByteSink console(1);
  vwv::FdByteSource input(0, false);
  vwv::PosixFileSystem files;
  const std::optional<std::string> argument =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  return vwv::runVwv(argument, {console, input, files});
}
