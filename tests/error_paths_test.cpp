// The built vwv on real files: a report write that fails on a full disk, a
// read that fails on an open log, and every early stop. Each leaves the log
// byte for byte as it was and no report or temporary file behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "driver/exit_status.h"
#include "tests/diagnostic_pattern.h"
#include "tests/temp_dir.h"
#include "tests/test_files.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

std::string sampleLog() {
  return readSourceFile("examples/sample_cabrillo.log");
}

// A complete run first supplies the report size and the console text to compare with. The same log
// then runs under a file size limit, which makes the report write fail without needing a disk that
// is really full.
TEST(DiskFull, FailedReportWriteLeavesNoReportAndKeepsTheEarlierOne) {
  const std::string log = sampleLog();
  ASSERT_FALSE(log.empty());
  TempDir roomy;
  roomy.write("contest.log", log);
  const VwvOutcome complete = runVwvProcess({"contest.log"}, roomy.path());
  ASSERT_EQ(complete.exitStatus, kExitComplete);
  const std::size_t reportSize = roomy.read("contest.vwv").value().size();
  ProcessSetup limited;
  limited.fileSizeLimit = 4096;
  // The report must be larger than the limit: one of 4096 bytes or fewer would fit, and the
  // limited runs would have no write to fail.
  ASSERT_GT(reportSize, limited.fileSizeLimit);
  const std::string announced = "Output filename=contest.vwv\r\n";
  // Everything up to and including the line that names the report. It comes before the failing
  // write, so a limited run must print it unchanged.
  const std::string head = complete.console.substr(
      0, complete.console.find(announced) + announced.size());

  // The second pass has a report in place beforehand, which must survive the failure. The first
  // has none, so that even a partial report would show up among the names.
  for (const bool earlier : {false, true}) {
    TempDir full;
    full.write("contest.log", log);
    if (earlier) full.write("contest.vwv", "an earlier report\r\n");
    const VwvOutcome outcome =
        runVwvProcess({"contest.log"}, full.path(), limited);
    EXPECT_EQ(outcome.exitStatus, kExitIoError)
        << "earlier report: " << earlier;
    // This has to stop the test on a mismatch, because `substr` below throws when the console is
    // shorter than `head`.
    ASSERT_TRUE(outcome.console.starts_with(head)) << outcome.console;
    const std::string tail = outcome.console.substr(head.size());
    // `regex_match` needs the whole tail to match, so the diagnostic must be the last thing
    // printed, with nothing before it but `head`.
    EXPECT_TRUE(std::regex_match(
        tail,
        std::regex(diagnosticPattern("Disk Full", "write", "replaceReport",
                                     "src/driver/posix_files\\.cpp"))))
        << tail;
    EXPECT_EQ(full.read("contest.log"), log);
    if (earlier) {
      EXPECT_EQ(full.read("contest.vwv"), "an earlier report\r\n");
      EXPECT_EQ(full.names(),
                (std::set<std::string>{"contest.log", "contest.vwv"}));
    } else {
      EXPECT_EQ(full.names(), std::set<std::string>{"contest.log"});
    }
  }
}

TEST(ReadError, FailedReadOfAnOpenLogEndsTheRunAt217) {
  // Reading this process's own memory at address 0 fails with EIO.
  TempDir dir;
  // procfs shows this path as a regular file, so it opens and only the read fails, unlike the FIFO
  // and the device further down. The path is absolute, so the run's directory starts out empty.
  const VwvOutcome outcome = runVwvProcess({"/proc/self/mem"}, dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitIoError);
  // `[\s\S]*` is used because `.` does not match line breaks in ECMAScript. It opens no group,
  // which keeps group 1 inside the diagnostic for its back reference.
  const std::regex pattern("[\\s\\S]*\r\n\r\n" +
                           diagnosticPattern("Unknown Run-Time error : 005",
                                             "read", "read",
                                             "src/driver/posix_files\\.cpp"));
  EXPECT_TRUE(std::regex_match(outcome.console, pattern)) << outcome.console;
  EXPECT_TRUE(dir.names().empty());
}

// Holds an advisory exclusive lock on a file for as long as it lives.
class HeldLock {
 public:
  // An flock lock belongs to the open file description, not to the process, so it conflicts with a
  // lock that vwv requests through its own open of the file. LOCK_NB makes a lock already held
  // elsewhere fail the check instead of hanging the test. A failed open is caught here too, since
  // flock rejects the descriptor -1.
  explicit HeldLock(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDONLY)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~HeldLock() { ::close(fd_); }

 private:
  int fd_;
};

TEST(EarlyStop, EachStopsWithItsMessageAndLeavesTheFilesAsTheyWere) {
  const std::string log = sampleLog();
  const std::string cannotMake =
      "Output filename=c.vwv\r\nCannot make Output File\r\n";
  struct Case {
    const char* what;
    std::string logName;
    // Fills the fresh directory of its case before the run.
    std::function<void(const TempDir&)> setUp;
    std::string consoleTail;
  };
  const Case kCases[] = {
      {"missing log", "none.log", [](const TempDir&) {},
       "\r\nCannot open log file!\r\n file type = unknown ! \r\n"},
      {"unknown layout", "c.log",
       [](const TempDir& d) { d.write("c.log", "hello\r\nworld\r\n"); },
       "\r\n file type = unknown ! \r\n"},
      {"header table", "c.log",
       [](const TempDir& d) {
         d.write("c.log",
                 "mon day time  callsign  MHz\r\n02 17 0002 W1X 14\r\n");
       },
       "\r\n file type = unknown ! \r\n"},
      {"log named like its report", "c.vwv",
       [&](const TempDir& d) { d.write("c.vwv", log); }, cannotMake},
      {"report is a directory", "c.log",
       [&](const TempDir& d) {
         d.write("c.log", log);
         // A directory takes the report's name, so no file can be put there.
         std::filesystem::create_directory(d.path() / "c.vwv");
       },
       cannotMake},
  };
  for (const Case& c : kCases) {
    TempDir dir;
    c.setUp(dir);
    // Both snapshots are taken after `setUp`. For the missing log the name set is empty and the
    // log has no value, and both must still be so afterwards. For the log c.vwv, the second
    // snapshot shows that the report did not overwrite it.
    const std::set<std::string> before = dir.names();
    const std::optional<std::string> logBefore = dir.read(c.logName);
    const VwvOutcome outcome = runVwvProcess({c.logName}, dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitStopped) << c.what;
    EXPECT_TRUE(outcome.console.ends_with(c.consoleTail))
        << c.what << ": " << outcome.console;
    EXPECT_EQ(dir.names(), before) << c.what;
    EXPECT_EQ(dir.read(c.logName), logBefore) << c.what;
  }
}

// Neither a FIFO nor a device can be read twice; opening the FIFO must not
// block, nor reading the device go on for ever.
TEST(EarlyStop, LogThatIsNoRegularFileCannotBeOpened) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "f.log").c_str(), 0600), 0);
  for (const std::string name : {"f.log", "/dev/zero"}) {
    const VwvOutcome outcome = runVwvProcess({name}, dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitStopped) << name;
    EXPECT_TRUE(outcome.console.ends_with(
        "\r\nCannot open log file!\r\n file type = unknown ! \r\n"))
        << name << ": " << outcome.console;
  }
  // The FIFO is still the only entry, so neither run left a report.
  EXPECT_EQ(dir.names(), (std::set<std::string>{"f.log"}));
}

TEST(EarlyStop, LockedFilesAreLeftAlone) {
  const std::string log = sampleLog();
  TempDir dir;
  dir.write("c.log", log);
  dir.write("c.vwv", "an earlier report\r\n");
  struct Case {
    const char* locked;
    const char* consoleTail;
  };
  const Case kCases[] = {
      {"c.log", "\r\nCannot open log file!\r\n file type = unknown ! \r\n"},
      // After the ten seconds a run waits for a locked report.
      {"c.vwv", "Output filename=c.vwv\r\nCannot make Output File\r\n"},
  };
  for (const Case& c : kCases) {
    // The lock lasts for one pass of the loop. Were it still held in the second case, c.log would
    // be locked as well and the run would stop at the log, never reaching the report.
    HeldLock held(dir.path() / c.locked);
    const VwvOutcome outcome = runVwvProcess({"c.log"}, dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitStopped) << c.locked;
    EXPECT_TRUE(outcome.console.ends_with(c.consoleTail))
        << c.locked << ": " << outcome.console;
  }
  // Both cases share one directory, so these checks after the loop cover both runs.
  EXPECT_EQ(dir.read("c.log"), log);
  EXPECT_EQ(dir.read("c.vwv"), "an earlier report\r\n");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"c.log", "c.vwv"}));
}

}  // namespace
}  // namespace vwv
