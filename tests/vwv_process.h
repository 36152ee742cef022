#ifndef VWV_TESTS_VWV_PROCESS_H_
#define VWV_TESTS_VWV_PROCESS_H_

#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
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

// How a child process is started and watched. By default its standard
// input is empty, and its standard output and standard error are pipes that
// are read to the end, as fast as they come.
struct ProcessSetup {
  // A limit on the size of any file the child writes, with SIGXFSZ left at
  // its default (vwv ignores it itself, so that an over-long write fails
  // instead of killing the run).
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // A file descriptor to take as standard output instead of the pipe.
  int consoleFd = -1;
  // The standard output pipe holds only one page and its write end is
  // non-blocking.
  bool nonBlockingConsole = false;
  // The standard output pipe's reader takes at most 512 bytes, then sleeps
  // this long.
  std::chrono::microseconds readPause{0};
  // A signal sent to the child `signalAfter` after it started, when not 0.
  int signal = 0;
  std::chrono::microseconds signalAfter{0};
  // Bytes written to a standard input pipe `inputAfter` after the child
  // started, then the pipe's end; with `nonBlockingInput` its read end is
  // non-blocking, as another program may leave it.
  std::string input;
  std::chrono::microseconds inputAfter{0};
  bool nonBlockingInput = false;
  // Signals that the child starts with ignored, as under nohup; all others
  // start at their default action.
  std::vector<int> ignoredSignals;
  // A command that runVwvProcess runs instead, with the vwv binary and its
  // arguments after its own, such as a shell that prepares a mount first.
  std::vector<std::string> wrapper;
};

// Runs `child` in a new process in the directory `cwd`, standard input
// empty, set up as `setup` says; the process exits with what `child`
// returns.
VwvOutcome runChildProcess(const std::function<int()>& child,
                           const std::filesystem::path& cwd,
                           const ProcessSetup& setup = {});

// Runs the built vwv binary with `args` as a child process.
VwvOutcome runVwvProcess(const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         const ProcessSetup& setup = {});

// The built vwv running in a child process while the test goes on, its
// console read line by line as it comes; killed, if it still runs, when
// this goes.
class RunningVwv {
 public:
  RunningVwv(const std::vector<std::string>& args,
             const std::filesystem::path& cwd);
  ~RunningVwv();
  RunningVwv(const RunningVwv&) = delete;
  RunningVwv& operator=(const RunningVwv&) = delete;

  // Returns the next line of its console, without its CR LF, once it is
  // whole; nothing when none comes within `timeout` or the console ends.
  std::optional<std::string> nextLine(
      std::chrono::milliseconds timeout = std::chrono::seconds(20));

  // Sends it the signal `number`.
  void signal(int number) const;

  // Waits for it to end; the outcome's console is what nextLine has not
  // given.
  VwvOutcome end();

 private:
  // Reads what the pipes have within `timeout`; false when nothing came.
  bool readPipes(std::chrono::milliseconds timeout);

  int pid_ = -1;
  int console_ = -1;
  int errors_ = -1;
  std::string consoleText_;
  std::string errorText_;
};

}  // namespace vwv

#endif  // VWV_TESTS_VWV_PROCESS_H_
