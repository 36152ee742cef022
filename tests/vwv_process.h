#ifndef VWV_TESTS_VWV_PROCESS_H_
#define VWV_TESTS_VWV_PROCESS_H_

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vwv {

// How the built vwv ended in a child process.
struct VwvOutcome {
  int exitStatus = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string console;     // everything it wrote to standard output
  std::string errors;      // everything it wrote to standard error
  long maxResidentKb = 0;  // its peak memory use
};

// Runs the built vwv binary with `args` in the directory `cwd`, standard
// input empty, and a limit of `fileSizeLimit` bytes on any file it writes
// (SIGXFSZ left at its default: vwv ignores it itself, so that an
// over-long write fails instead of killing the run).
VwvOutcome runVwvProcess(const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         rlim_t fileSizeLimit = RLIM_INFINITY);

}  // namespace vwv

#endif  // VWV_TESTS_VWV_PROCESS_H_
