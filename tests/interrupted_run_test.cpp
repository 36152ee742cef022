// Runs of vwv on a large log, beside an earlier report, that are ended by a
// signal at random moments, that write to a console pipe which keeps them
// waiting, or whose console fails once the report is in place. Whatever
// happens, the report is the earlier one or the new one byte for byte, no
// temporary file is left and the log is as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "driver/exit_status.h"
#include "driver/posix_files.h"
#include "driver/run.h"
#include "driver/signal_cleanup.h"
#include "tests/temp_dir.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

using std::chrono::microseconds;

constexpr char kEarlierReport[] = "an earlier report\r\n";

// A Cabrillo log of `lines` QSO lines over two days on the first `bands` of
// four bands.
std::string largeLog(int lines, int bands = 4) {
  static const char* const kStates[] = {"CT", "NY", "ON", "CA",
                                        "TX", "MA", "BC", "FL"};
  static const char* const kBands[] = {"14025", "21031", " 7012", " 3520"};
  std::string log = "START-OF-LOG: 3.0\r\nCALLSIGN: 8P9ZZ\r\n";
  char line[128];
  for (int i = 0; i < lines; ++i) {
    const int minute = int(long(i) * 2880 / lines);
    std::snprintf(line, sizeof line,
                  "QSO: %s CW 2024-02-%02d %02d%02d 8P9ZZ         599 100    "
                  "W1XQV         599 %-7s0\r\n",
                  kBands[i % bands], 17 + minute / 1440, minute % 1440 / 60,
                  minute % 60, kStates[i % 8]);
    log += line;
  }
  return log;
}

// What a file looked like, to tell whether anything wrote to it.
struct FileStamp {
  ino_t inode;
  off_t size;
  long modifiedNs;
  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::filesystem::path& file) {
  struct stat st = {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return {st.st_ino, st.st_size,
          st.st_mtim.tv_sec * 1000000000L + st.st_mtim.tv_nsec};
}

using Start = std::function<VwvOutcome(const ProcessSetup&)>;

// A directory with a large log c.log, the complete run on it, and runs
// beside an earlier report that signals cut short.
class InterruptedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = largeLog(50000);
    dir_.write("c.log", log_);
    complete_ = runBinary({});
    ASSERT_EQ(complete_.exitStatus, kExitComplete);
    newReport_ = dir_.read("c.vwv").value();
    logStamp_ = stampOf(dir_.path() / "c.log");
  }

  // Runs `start` `runs` times, each beside the earlier report and with the
  // next of `signals` sent at a random moment of a complete run's time or a
  // little after it, and checks each outcome. An uncatchable SIGKILL that
  // comes between the new report's taking a temporary name and its rename
  // leaves that name, holding the whole new report: with `leftovers` given,
  // that one case is counted there and left for a later run to remove, and
  // nothing else is allowed.
  void interrupt(const std::vector<int>& signals, int runs, const Start& start,
                 int* leftovers = nullptr) {
    std::random_device seeds;
    const unsigned seed = seeds();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(
        0, completeRunTime(start).count() * 11 / 10);
    const std::regex temporaryName("\\.vwv[0-9]+\\.[0-9]+");
    int ended = 0, replaced = 0;
    std::set<std::string> seen;
    for (int run = 0; run < runs; ++run) {
      dir_.write("c.vwv", kEarlierReport);
      ProcessSetup setup;
      setup.signal = signals[std::size_t(run) % signals.size()];
      setup.signalAfter = microseconds(moment(random));
      const VwvOutcome outcome = start(setup);
      const std::string at = "signal " + std::to_string(setup.signal) +
                             " after " +
                             std::to_string(setup.signalAfter.count()) + " us";
      // Either the signal ended the run, or the run was over before it.
      if (outcome.signal != 0) {
        EXPECT_EQ(outcome.signal, setup.signal) << at;
        ++ended;
      } else {
        EXPECT_EQ(outcome.exitStatus, kExitComplete) << at;
      }
      const std::optional<std::string> report = dir_.read("c.vwv");
      ASSERT_TRUE(report == kEarlierReport || report == newReport_) << at;
      replaced += report == newReport_;
      for (const std::string& name : dir_.names()) {
        if (name == "c.log" || name == "c.vwv") continue;
        const bool namedNewReport =
            leftovers && std::regex_match(name, temporaryName) &&
            dir_.read(name) == newReport_ && report == kEarlierReport;
        ASSERT_TRUE(namedNewReport) << "left behind: " << name << ", " << at;
        *leftovers += seen.insert(name).second;
      }
      ASSERT_TRUE(stampOf(dir_.path() / "c.log") == logStamp_) << at;
    }
    EXPECT_TRUE(dir_.read("c.log") == log_);
    // Some of the runs must really have been cut short. The bound is low,
    // as a busy machine can make the measured run time far too long.
    EXPECT_GT(ended, runs / 10);
    std::printf("%d of %d runs ended by a signal, %d replaced the report",
                ended, runs, replaced);
    if (leftovers) std::printf(", %d named new reports left", *leftovers);
    std::printf("\n");
  }

  // Returns the time `start` takes for a whole run, the fastest of three, so
  // that a moment of load while it is measured does not stretch it.
  microseconds completeRunTime(const Start& start) {
    std::vector<microseconds> times;
    for (int run = 0; run < 3; ++run) {
      dir_.write("c.vwv", kEarlierReport);
      const auto begin = std::chrono::steady_clock::now();
      EXPECT_EQ(start({}).exitStatus, kExitComplete);
      times.push_back(std::chrono::duration_cast<microseconds>(
          std::chrono::steady_clock::now() - begin));
      EXPECT_TRUE(dir_.read("c.vwv") == newReport_);
    }
    return *std::min_element(times.begin(), times.end());
  }

  VwvOutcome runBinary(const ProcessSetup& setup) {
    return runVwvProcess({"c.log"}, dir_.path(), setup);
  }

  // Runs in a child process as the binary does, but with the report always
  // written under a temporary name first, as where the file system has no
  // O_TMPFILE.
  Start namedDrafts() {
    return [this](const ProcessSetup& setup) {
      return runChildProcess(
          [] {
            std::signal(SIGPIPE, SIG_IGN);
            endRunOnSignals();
            FdByteSink console(1);
            FdByteSource input(0, false);
            PosixFileSystem files(false);
            return runVwv(std::string("c.log"), {console, input, files});
          },
          dir_.path(), setup);
    };
  }

  TempDir dir_;
  std::string log_;
  VwvOutcome complete_;
  std::string newReport_;
  FileStamp logStamp_{};
};

TEST_F(InterruptedRun, SignalsAtRandomMomentsLeaveOneWholeReport) {
  const Start binary = [this](const ProcessSetup& s) { return runBinary(s); };
  interrupt({SIGINT}, 100, binary);
  interrupt({SIGTERM}, 100, binary);
  interrupt({SIGHUP}, 50, binary);
  int leftovers = 0;
  interrupt({SIGKILL}, 100, binary, &leftovers);
  // That window is two system calls wide.
  EXPECT_LE(leftovers, 3);
  // The next run in the directory removes what the killed runs left.
  EXPECT_EQ(runBinary({}).exitStatus, kExitComplete);
  EXPECT_EQ(dir_.names(), (std::set<std::string>{"c.log", "c.vwv"}));
}

// Where the file system has no O_TMPFILE, the report is written under a
// temporary name, which the signal handlers remove.
TEST_F(InterruptedRun, SignalsRemoveTheNamedTemporaryFile) {
  interrupt({SIGINT, SIGTERM, SIGHUP}, 150, namedDrafts());
}

// The other signals whose default action ends the process, some with a
// core dump; the real-time ones are caught alike, so the first and the last
// stand for them. The binary ignores SIGPIPE and SIGXFSZ, which then end
// nothing.
std::vector<int> otherEndingSignals() {
  std::vector<int> signals = {SIGQUIT,   SIGILL,   SIGTRAP, SIGABRT, SIGUSR1,
                              SIGUSR2,   SIGPIPE,  SIGALRM, SIGXCPU, SIGXFSZ,
                              SIGVTALRM, SIGPROF,  SIGPOLL, SIGSYS,  SIGSTKFLT,
                              SIGPWR,    SIGRTMIN, SIGRTMAX};
#ifndef __SANITIZE_ADDRESS__
  // AddressSanitizer's runtime handles these itself, and vwv leaves a
  // signal that is handled at its start as it is.
  for (const int signal : {SIGBUS, SIGFPE, SIGSEGV}) signals.push_back(signal);
#endif
  return signals;
}

TEST_F(InterruptedRun, EveryOtherEndingSignalLeavesOneWholeReport) {
  const std::vector<int> signals = otherEndingSignals();
  interrupt(signals, int(signals.size()) * 3,
            [this](const ProcessSetup& s) { return runBinary(s); });
  interrupt(signals, int(signals.size()) * 5, namedDrafts());
}

TEST_F(InterruptedRun, IgnoredHangupIsNoReasonToStop) {
  ProcessSetup setup;
  setup.ignoredSignals = {SIGHUP};
  setup.signal = SIGHUP;
  setup.signalAfter =
      completeRunTime([this](const ProcessSetup& s) { return runBinary(s); }) /
      2;
  dir_.write("c.vwv", kEarlierReport);
  const VwvOutcome outcome = runBinary(setup);
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  EXPECT_TRUE(outcome.console == complete_.console) << outcome.console.size();
  EXPECT_TRUE(dir_.read("c.vwv") == newReport_);
}

TEST_F(InterruptedRun, ConsolePipeThatIsFullMakesTheRunWait) {
  ProcessSetup setup;
  setup.nonBlockingConsole = true;
  setup.readPause = microseconds(2000);
  // The console must be more than the one-page pipe holds.
  ASSERT_GT(complete_.console.size(), 4096u);
  dir_.write("c.vwv", kEarlierReport);
  const VwvOutcome outcome = runBinary(setup);
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  EXPECT_TRUE(outcome.console == complete_.console)
      << outcome.console.size() << " bytes of " << complete_.console.size();
  EXPECT_TRUE(dir_.read("c.vwv") == newReport_);
}

// A console that fails while the run tells its end: the run ends at 217,
// with the new report complete in place.
TEST(ConsoleFailure, AfterTheReportTheNewReportIsInPlace) {
  // One band: a report smaller than the console up to its end.
  TempDir dir;
  dir.write("c.log", largeLog(100000, 1));
  const VwvOutcome complete = runVwvProcess({"c.log"}, dir.path());
  ASSERT_EQ(complete.exitStatus, kExitComplete);
  const std::string newReport = dir.read("c.vwv").value();
  const std::string announced = "Output filename=c.vwv\r\n";
  const std::size_t beforeEnd =
      complete.console.find(announced) + announced.size();
  // The limit on file size that fails the console must let the report
  // through.
  ASSERT_GE(beforeEnd, newReport.size());
  TempDir consoleDir;
  const std::filesystem::path consoleFile = consoleDir.path() / "console";
  const int console =
      ::open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(console, 0);
  ProcessSetup setup;
  setup.consoleFd = console;
  setup.fileSizeLimit = beforeEnd;
  dir.write("c.vwv", kEarlierReport);
  const VwvOutcome outcome = runVwvProcess({"c.log"}, dir.path(), setup);
  ::close(console);
  EXPECT_EQ(outcome.exitStatus, kExitIoError);
  EXPECT_TRUE(consoleDir.read("console") ==
              complete.console.substr(0, beforeEnd));
  EXPECT_TRUE(dir.read("c.vwv") == newReport);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"c.log", "c.vwv"}));
}

}  // namespace
}  // namespace vwv
