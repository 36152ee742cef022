#include <csignal>

#include "driver/posix_files.h"
#include "driver/run.h"
#include "driver/signal_cleanup.h"

int main(int argc, char** argv) {
  // A closed console or a file-size limit must fail a write, not kill the
  // run half way.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  vwv::endRunOnSignals();
  vwv::FdByteSink console(1);
  vwv::FdByteSink errors(2);
  vwv::FdByteSource input(0, false);
  vwv::PosixFileSystem files;
  return vwv::runCommandLine(argc, argv, {console, input, files}, errors);
}
