// The built vwv beside other runs: many runs that read one log at once, and
// runs in other PID namespaces whose temporary files share a directory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "driver/exit_status.h"
#include "tests/temp_dir.h"
#include "tests/test_files.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

namespace fs = std::filesystem;

// Holds an advisory lock of a file for as long as it lives.
class HeldLock {
 public:
  HeldLock(const fs::path& file, int operation)
      : fd_(::open(file.c_str(), O_RDONLY)) {
    EXPECT_EQ(::flock(fd_, operation | LOCK_NB), 0) << file;
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

TEST(SharedRuns, TwentyRunsAtOnceOnOneLogAllSucceed) {
  TempDir root;
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  root.write("c.log", log);
  // Each run has its own directory, where c.log leads to the one log, so
  // that the reports are each run's own and alike. Another reader of the
  // log holds it too, all the while.
  constexpr int kRuns = 20;
  std::vector<fs::path> dirs;
  for (int run = 0; run < kRuns; ++run) {
    dirs.push_back(root.path() / ("run" + std::to_string(run)));
    fs::create_directory(dirs.back());
    fs::create_symlink("../c.log", dirs.back() / "c.log");
  }
  const HeldLock reader(root.path() / "c.log", LOCK_SH);
  std::vector<VwvOutcome> outcomes(kRuns);
  std::vector<std::thread> runs;
  for (int run = 0; run < kRuns; ++run)
    runs.emplace_back([&, run] {
      outcomes[std::size_t(run)] =
          runVwvProcess({"c.log"}, dirs[std::size_t(run)]);
    });
  for (std::thread& run : runs) run.join();
  const std::string golden = readSourceFile("tests/data/sample_cabrillo.vwv");
  for (int run = 0; run < kRuns; ++run) {
    const auto i = std::size_t(run);
    EXPECT_EQ(outcomes[i].exitStatus, kExitComplete) << outcomes[i].console;
    const std::optional<std::string> report = readFile(dirs[i] / "c.vwv");
    ASSERT_TRUE(report) << run;
    // The golden report names its log sample_cabrillo.log.
    std::string expected = golden;
    expected.replace(expected.find("sample_cabrillo.log"),
                     std::string("sample_cabrillo.log").size(), "c.log");
    EXPECT_TRUE(*report == expected) << run;
  }
  EXPECT_EQ(root.read("c.log"), log);
}

TEST(SharedRuns, TwentyRunsAtOnceInOneFolderLeaveOneWholeReport) {
  // Each run replaces the report that the one before left, which it finds
  // locked while another run replaces it, and waits its turn.
  TempDir dir;
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  dir.write("sample_cabrillo.log", log);
  dir.write("sample_cabrillo.vwv", "an earlier report\r\n");
  constexpr std::size_t kRuns = 20;
  std::vector<VwvOutcome> outcomes(kRuns);
  std::vector<std::thread> runs;
  for (std::size_t run = 0; run < kRuns; ++run)
    runs.emplace_back([&, run] {
      outcomes[run] = runVwvProcess({"sample_cabrillo.log"}, dir.path());
    });
  for (std::thread& run : runs) run.join();
  for (const VwvOutcome& outcome : outcomes)
    EXPECT_EQ(outcome.exitStatus, kExitComplete) << outcome.console;
  EXPECT_EQ(dir.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
  EXPECT_EQ(dir.names(), (std::set<std::string>{"sample_cabrillo.log",
                                                "sample_cabrillo.vwv"}));
}

// Returns the id of a process that has ended and been waited for.
pid_t goneProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return child;
}

// Returns true when the lock of `file` is held by another process.
bool lockIsHeld(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

// A run in a container holds its temporary file's lock; the process id in
// its name is its own namespace's, and means nothing here.
TEST(SharedRuns, TemporaryFileLockedInAnotherPidNamespaceIsKept) {
  TempDir dir;
  dir.write("c.log", readSourceFile("examples/sample_cabrillo.log"));
  // A draft's name ends in its inode number.
  dir.write("draft", "a draft\r\n");
  struct stat st = {};
  ASSERT_EQ(::stat((dir.path() / "draft").c_str(), &st), 0);
  const std::string draft = ".vwv" + std::to_string(goneProcessId()) + "." +
                            std::to_string(st.st_ino);
  const fs::path draftPath = dir.path() / draft;
  fs::rename(dir.path() / "draft", draftPath);
  // flock(1) holds the file's lock until it is ended; unshare ends it when
  // unshare itself is ended.
  std::vector<std::string> args = {"unshare", "--pid", "--fork",
                                   "--kill-child"};
  if (::geteuid() != 0) args.push_back("--map-root-user");
  for (const char* arg : {"flock", "--exclusive"}) args.push_back(arg);
  args.push_back(draftPath.string());
  for (const char* arg : {"sleep", "300"}) args.push_back(arg);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  // Up to ten seconds for the lock to be taken, unless unshare fails first.
  int status = 0;
  bool ended = false;
  for (int wait = 0; wait < 1000 && !lockIsHeld(draftPath); ++wait) {
    if (::waitpid(holder, &status, WNOHANG) == holder) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended || !lockIsHeld(draftPath)) {
    if (!ended) {
      ::kill(holder, SIGKILL);
      ::waitpid(holder, &status, 0);
    }
    GTEST_SKIP() << "no process can run in a PID namespace of its own here";
  }

  EXPECT_EQ(runVwvProcess({"c.log"}, dir.path()).exitStatus, kExitComplete);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"c.log", "c.vwv", draft}));
  // Once that run is killed, its file is a leftover for the next run.
  ::kill(holder, SIGKILL);
  ::waitpid(holder, &status, 0);
  for (int wait = 0; wait < 1000 && lockIsHeld(draftPath); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(runVwvProcess({"c.log"}, dir.path()).exitStatus, kExitComplete);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"c.log", "c.vwv"}));
}

// Where the file system has no O_TMPFILE, a run makes its draft under a
// first name of its process id, and tries the next while a run of another
// PID namespace with the same id has it. A signal that comes while it finds
// the name taken removes nothing of the other run's. The run has a PID
// namespace of its own, where it is process 2, and the preloaded shim sends
// the signal in the middle of that attempt.
TEST(SharedRuns, SignalWhileAnotherNamespacesNameIsTakenLeavesItsFile) {
  TempDir dir;
  dir.write("c.log", readSourceFile("examples/sample_cabrillo.log"));
  dir.write("c.vwv", "an earlier report\r\n");
  const std::string taken = ".vwv2-0";
  dir.write(taken, "another run's draft\r\n");
  const HeldLock held(dir.path() / taken, LOCK_EX);
  // unshare's child, the shell, is process 1 of the new namespace, and the
  // vwv it starts is process 2. AddressSanitizer's runtime, where it is
  // there, is let come after the shim.
  ProcessSetup setup;
  setup.wrapper = {"/usr/bin/unshare", "--pid", "--fork"};
  if (::geteuid() != 0) setup.wrapper.push_back("--map-root-user");
  for (const char* arg :
       {"/bin/sh", "-c",
        "LD_PRELOAD=\"$0\" "
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
        "\" \"$@\"; exit $?",
        VWV_TAKEN_NAME_SHIM})
    setup.wrapper.push_back(arg);
  const VwvOutcome outcome = runVwvProcess({"c.log"}, dir.path(), setup);
  if (outcome.console.empty())
    GTEST_SKIP() << "no PID namespace of its own here: " << outcome.errors;
  // The shell tells that the signal ended vwv.
  EXPECT_EQ(outcome.exitStatus, 128 + SIGTERM) << outcome.console;
  EXPECT_EQ(dir.names(), (std::set<std::string>{"c.log", "c.vwv", taken}));
  EXPECT_EQ(dir.read(taken), "another run's draft\r\n");
  EXPECT_EQ(dir.read("c.vwv"), "an earlier report\r\n");
}

}  // namespace
}  // namespace vwv
