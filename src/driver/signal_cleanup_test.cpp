#include "driver/signal_cleanup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/temp_dir.h"

namespace vwv {
namespace {

// In a child: raises `signal` while signals are held back, then makes the
// file `name` in `dir` and notes it for removal, unless `forget`, as a run
// makes its draft; the signal ends the child once they are let through.
// Exits 0 if it did not.
void raiseWithFile(int signal, const TempDir& dir, const char* name,
                   bool forget) {
  // Whatever the test runner was started with; and no core file.
  std::signal(signal, SIG_DFL);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  endRunOnSignals();
  const int dirFd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
  {
    const SignalsHeldBack held;
    std::raise(signal);
    ::close(::openat(dirFd, name, O_WRONLY | O_CREAT | O_EXCL, 0600));
    notePendingRemoval(dirFd, name);
    if (forget) clearPendingRemoval();
  }
  ::_exit(0);
}

TEST(SignalCleanup, SignalRemovesTheNotedFileAndEndsAsItWould) {
  // Some that end the process, some that dump core too, and the real-time
  // ones at both ends.
  for (const int signal :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, SIGPIPE,
        SIGSEGV, SIGABRT, SIGRTMIN, SIGRTMAX}) {
    TempDir dir;
    EXPECT_EXIT(raiseWithFile(signal, dir, ".vwv1234.0", false),
                ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_TRUE(dir.names().empty()) << signal;
    // Once forgotten, the file is renamed or gone: nothing is removed.
    EXPECT_EXIT(raiseWithFile(signal, dir, "x.vwv", true),
                ::testing::KilledBySignal(signal), "")
        << signal;
    EXPECT_EQ(dir.names(), std::set<std::string>{"x.vwv"}) << signal;
  }
}

TEST(SignalCleanup, SignalIgnoredAtTheStartStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);
        endRunOnSignals();
        std::raise(SIGHUP);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SignalCleanup, NameTooLongIsNotNoted) {
  TempDir dir;
  const std::string name(kMaxPendingName + 1, 'x');
  EXPECT_EXIT(raiseWithFile(SIGTERM, dir, name.c_str(), false),
              ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(dir.names(), std::set<std::string>{name});
}

}  // namespace
}  // namespace vwv
