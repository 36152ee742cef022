// The built vwv where the name of an output (the report, the CSV, the page)
// is taken by something other than a regular file, or by another output.
// At a name made from the log's, a symbolic link is never followed,
// wherever it leads, and nothing at the name is opened: the new file
// replaces the link or the FIFO, with 0666 less the umask, as when there was
// no earlier file; a device there is left as it is and stops the run. The
// one CSV file that the user names takes its bytes as they come when it is
// a character device or a FIFO, or a link to one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "driver/exit_status.h"
#include "report/counts_csv.h"
#include "tests/scoped_umask.h"
#include "tests/temp_dir.h"
#include "tests/test_files.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOutputs[] = {"c.vwv", "c.csv", "c.html"};
const std::vector<std::string> kArgs = {"--csv", "--html", "c.log"};

// What a file was, to tell that nothing opened or changed it.
struct Watched {
  fs::path path;
  bool watchOpens = true;  // false where other programs, or the run, open it
  bool staysThere = true;  // false where the output replaces it
  struct stat before = {};
  std::optional<std::string> bytes;  // of a regular file
};

// An inotify watch for opens, reads and writes of files.
class OpenWatch {
 public:
  OpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
  }
  ~OpenWatch() { ::close(fd_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  void add(const fs::path& file) {
    EXPECT_GE(::inotify_add_watch(fd_, file.c_str(), kUse), 0) << file;
  }
  // Returns true when any watched file was opened, read or written. A file
  // that was replaced only ends its watch.
  bool touched() const {
    alignas(inotify_event) char events[4096];
    ssize_t n;
    while ((n = ::read(fd_, events, sizeof events)) > 0) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->mask & kUse) return true;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    return errno != EAGAIN;
  }

 private:
  static constexpr std::uint32_t kUse =
      IN_OPEN | IN_ACCESS | IN_MODIFY | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE;
  int fd_;
};

// Runs vwv with every output asked for on c.log in a directory where
// `place(dir, elsewhere, output, watched)` has put something at each
// output's name, and checks that each output is a regular file of 0666 less
// the umask with what a plain run writes, and that every file `watched`
// names is as it was and unopened.
void expectRegularOutputs(
    const std::string& what,
    const std::function<void(const TempDir&, const TempDir&, const char*,
                             std::vector<Watched>&)>& place) {
  SCOPED_TRACE(what);
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  TempDir plain;
  plain.write("c.log", log);
  ASSERT_EQ(runVwvProcess(kArgs, plain.path()).exitStatus, kExitComplete);

  TempDir dir, elsewhere;
  dir.write("c.log", log);
  std::vector<Watched> watched;
  for (const char* output : kOutputs) place(dir, elsewhere, output, watched);
  OpenWatch watch;
  for (Watched& w : watched) {
    ASSERT_EQ(::lstat(w.path.c_str(), &w.before), 0) << w.path;
    if (S_ISREG(w.before.st_mode)) w.bytes = readFile(w.path);
    if (w.watchOpens) watch.add(w.path);
  }
  const std::set<std::string> elsewhereBefore = elsewhere.names();

  const Umask umask(027);
  const VwvOutcome outcome = runVwvProcess(kArgs, dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitComplete) << outcome.console;
  EXPECT_FALSE(watch.touched());
  for (const Watched& w : watched) {
    if (!w.staysThere) continue;
    struct stat after = {};
    ASSERT_EQ(::lstat(w.path.c_str(), &after), 0) << w.path;
    EXPECT_EQ(after.st_mode, w.before.st_mode) << w.path;
    EXPECT_EQ(after.st_ino, w.before.st_ino) << w.path;
    if (w.bytes) {
      EXPECT_EQ(readFile(w.path), w.bytes) << w.path;
    }
  }
  EXPECT_EQ(elsewhere.names(), elsewhereBefore);
  for (const char* output : kOutputs) {
    struct stat st = {};
    ASSERT_EQ(::lstat((dir.path() / output).c_str(), &st), 0) << output;
    EXPECT_TRUE(S_ISREG(st.st_mode)) << output;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << output;
    EXPECT_EQ(dir.read(output), plain.read(output)) << output;
  }
  EXPECT_EQ(dir.read("c.log"), log);
}

TEST(OutputName, LinkIsReplacedAndWhereItLedIsLeftUnopened) {
  struct Target {
    const char* what;
    // Makes the target for `output` and returns its path.
    std::function<fs::path(const TempDir& elsewhere, const TempDir& dir,
                           const char* output)>
        make;
    bool exists;
    bool watchOpens;
  };
  const Target kTargets[] = {
      {"a file of mode 0666",
       [](const TempDir& elsewhere, const TempDir&, const char* output) {
         elsewhere.write(output, "another user's file\n");
         const fs::path file = elsewhere.path() / output;
         ::chmod(file.c_str(), 0666);
         return file;
       },
       true, true},
      // The run itself reads the log.
      {"the log",
       [](const TempDir&, const TempDir& dir, const char*) {
         return dir.path() / "c.log";
       },
       true, false},
      {"a directory",
       [](const TempDir& elsewhere, const TempDir&, const char* output) {
         const fs::path d = elsewhere.path() / (std::string(output) + ".d");
         fs::create_directory(d);
         return d;
       },
       true, true},
      {"a FIFO",
       [](const TempDir& elsewhere, const TempDir&, const char* output) {
         const fs::path fifo = elsewhere.path() / output;
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
         return fifo;
       },
       true, true},
      {"/dev/null",
       [](const TempDir&, const TempDir&, const char*) {
         return fs::path("/dev/null");
       },
       true, false},
      {"nothing",
       [](const TempDir& elsewhere, const TempDir&, const char* output) {
         return elsewhere.path() / output;
       },
       false, false},
  };
  for (const Target& t : kTargets) {
    expectRegularOutputs(
        std::string("a link to ") + t.what,
        [&t](const TempDir& dir, const TempDir& elsewhere, const char* output,
             std::vector<Watched>& watched) {
          const fs::path target = t.make(elsewhere, dir, output);
          fs::create_symlink(target, dir.path() / output);
          if (t.exists) watched.push_back({target, t.watchOpens, true, {}, {}});
        });
  }
}

TEST(OutputName, FifoIsReplacedUnopened) {
  expectRegularOutputs("a FIFO at each name",
                       [](const TempDir& dir, const TempDir&,
                          const char* output, std::vector<Watched>& watched) {
                         const fs::path fifo = dir.path() / output;
                         ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
                         watched.push_back({fifo, true, false, {}, {}});
                       });
}

struct stat statusOf(const fs::path& path) {
  struct stat st = {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Expects `path` to be the very file `before` was, of the same kind.
void expectSameFile(const fs::path& path, const struct stat& before) {
  const struct stat after = statusOf(path);
  EXPECT_EQ(after.st_ino, before.st_ino) << path;
  EXPECT_EQ(after.st_mode, before.st_mode) << path;
  EXPECT_EQ(after.st_rdev, before.st_rdev) << path;
}

// Makes a device of `type` (S_IFCHR or S_IFBLK) at `path`: a character
// device that takes any write as /dev/null does, or a block device of a
// number that no driver serves. Returns false where this process may not.
bool makeDevice(const fs::path& path, mode_t type) {
  const dev_t number = type == S_IFCHR ? ::makedev(1, 3) : ::makedev(240, 0);
  return ::mknod(path.c_str(), type | 0666, number) == 0;
}

TEST(OutputName, DeviceAtADerivedNameStopsTheRunAndIsLeftAsItIs) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  struct Case {
    const char* output;
    const char* message;
    std::set<std::string> written;  // the outputs made before it
  };
  const Case kCases[] = {
      {"c.vwv", "Cannot make Output File", {}},
      {"c.csv", "Cannot make CSV File", {"c.vwv"}},
      {"c.html", "Cannot make HTML File", {"c.vwv", "c.csv"}},
  };
  for (const mode_t type : {S_IFCHR, S_IFBLK}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(type == S_IFCHR ? "character" : "block") +
                   " device at " + c.output);
      TempDir dir;
      dir.write("c.log", log);
      if (!makeDevice(dir.path() / c.output, type))
        GTEST_SKIP() << "no device can be made here (root only)";
      const struct stat before = statusOf(dir.path() / c.output);
      const VwvOutcome outcome = runVwvProcess(kArgs, dir.path());
      EXPECT_EQ(outcome.exitStatus, kExitStopped);
      EXPECT_TRUE(outcome.console.ends_with(std::string(c.message) + "\r\n"))
          << outcome.console;
      expectSameFile(dir.path() / c.output, before);
      std::set<std::string> names = c.written;
      names.insert({"c.log", c.output});
      EXPECT_EQ(dir.names(), names);
    }
  }
}

// Returns what a thread read from `fd` while `run` ran, and what was left
// to read once it was done.
std::string readDuring(int fd, const std::function<void()>& run) {
  std::string text;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      pollfd ready = {fd, POLLIN, 0};
      const bool over = done.load();
      if (::poll(&ready, 1, 20) > 0 && (ready.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
          text.append(buffer, std::size_t(n));
          continue;
        }
      }
      if (over) return;
      if (ready.revents & POLLHUP)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  run();
  done = true;
  reader.join();
  return text;
}

// A pseudo-terminal whose other end is read: a character device that any
// user can give as a file name.
class Terminal {
 public:
  Terminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    name_ = ::ptsname(master_);
    // Raw, so that the bytes come out as they went in.
    slave_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw = {};
    EXPECT_EQ(::tcgetattr(slave_, &raw), 0);
    ::cfmakeraw(&raw);
    EXPECT_EQ(::tcsetattr(slave_, TCSANOW, &raw), 0);
  }
  ~Terminal() {
    ::close(slave_);
    ::close(master_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  const std::string& name() const { return name_; }
  int readEnd() const { return master_; }

 private:
  int master_;
  int slave_ = -1;
  std::string name_;
};

TEST(OutputName, CsvFileThatIsACharacterDeviceOrAFifoTakesTheCsv) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  TempDir plain;
  plain.write("c.log", log);
  ASSERT_EQ(runVwvProcess({"--csv=all.csv", "c.log"}, plain.path()).exitStatus,
            kExitComplete);
  const std::string csv = plain.read("all.csv").value();
  const Terminal terminal;
  TempDir elsewhere;
  const fs::path fifo = elsewhere.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Open, so that the run's open finds its reader at once.
  const int fifoRead = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fifoRead, 0);
  struct Target {
    const char* what;
    fs::path file;  // a link to it in the run's directory, when `linked`
    bool linked;
    int readEnd;
  };
  const Target kTargets[] = {
      {"a terminal", terminal.name(), false, terminal.readEnd()},
      {"a link to a terminal", terminal.name(), true, terminal.readEnd()},
      {"a FIFO", fifo, false, fifoRead},
      {"a link to a FIFO", fifo, true, fifoRead},
  };
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.what);
    TempDir dir;
    dir.write("c.log", log);
    const fs::path name = t.linked ? dir.path() / "all.csv" : t.file;
    if (t.linked) fs::create_symlink(t.file, name);
    const struct stat before = statusOf(name);
    VwvOutcome outcome;
    const std::string written = readDuring(t.readEnd, [&] {
      outcome = runVwvProcess({"--csv=" + name.string(), "c.log"}, dir.path());
    });
    EXPECT_EQ(outcome.exitStatus, kExitComplete) << outcome.console;
    EXPECT_TRUE(written == csv) << written;
    expectSameFile(name, before);
    EXPECT_EQ(dir.read("c.vwv"), plain.read("c.vwv"));
  }
  ::close(fifoRead);
}

// As `vwv --csv=/dev/stdout LOG > FILE` runs: the CSV follows the console
// in the file, and the link stays.
TEST(OutputName, CsvFileWhereStandardOutputGoesTakesTheCsvAfterTheConsole) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  TempDir plain;
  plain.write("c.log", log);
  const VwvOutcome complete =
      runVwvProcess({"--csv=all.csv", "c.log"}, plain.path());
  ASSERT_EQ(complete.exitStatus, kExitComplete);
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "a link to standard output" : "the console's file");
    TempDir dir, consoleDir;
    dir.write("c.log", log);
    const fs::path consoleFile = consoleDir.path() / "console";
    const int console =
        ::open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(console, 0);
    const fs::path name = linked ? dir.path() / "stdout" : consoleFile;
    if (linked) fs::create_symlink("/proc/self/fd/1", name);
    const struct stat before = statusOf(name);
    ProcessSetup setup;
    setup.consoleFd = console;
    const VwvOutcome outcome =
        runVwvProcess({"--csv=" + name.string(), "c.log"}, dir.path(), setup);
    ::close(console);
    EXPECT_EQ(outcome.exitStatus, kExitComplete);
    std::string expected = complete.console;
    const std::string announced = "CSV filename=all.csv\r\n";
    expected.replace(expected.find(announced), announced.size(),
                     "CSV filename=" + name.string() + "\r\n");
    EXPECT_TRUE(readFile(consoleFile) ==
                expected + plain.read("all.csv").value())
        << readFile(consoleFile).value_or("");
    expectSameFile(name, before);
  }
}

TEST(OutputName, CsvFileThatIsADeviceIsNeverReplaced) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  struct Case {
    mode_t type;
    bool linked;  // the name is a link to the device
    int status;
  };
  // A character device takes the CSV; a block device, a disk, never does.
  const Case kCases[] = {
      {S_IFCHR, false, kExitComplete},
      {S_IFCHR, true, kExitComplete},
      {S_IFBLK, false, kExitStopped},
      {S_IFBLK, true, kExitStopped},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.type == S_IFCHR ? "character" : "block") +
                 (c.linked ? " device through a link" : " device"));
    TempDir dir, devices;
    dir.write("c.log", log);
    const fs::path device = devices.path() / "device";
    if (!makeDevice(device, c.type))
      GTEST_SKIP() << "no device can be made here (root only)";
    const fs::path name = c.linked ? dir.path() / "all.csv" : device;
    if (c.linked) fs::create_symlink(device, name);
    const struct stat deviceBefore = statusOf(device);
    const struct stat nameBefore = statusOf(name);
    const VwvOutcome outcome =
        runVwvProcess({"--csv=" + name.string(), "c.log"}, dir.path());
    EXPECT_EQ(outcome.exitStatus, c.status) << outcome.console;
    if (c.status == kExitStopped) {
      EXPECT_TRUE(outcome.console.ends_with("Cannot make CSV File\r\n"))
          << outcome.console;
    }
    expectSameFile(device, deviceBefore);
    expectSameFile(name, nameBefore);
    EXPECT_EQ(devices.names(), std::set<std::string>{"device"});
  }
}

TEST(OutputName, CsvFileOfAnotherSpellingOfAnOutputStopsThatLog) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  struct Case {
    std::vector<std::string> args;
    std::string output;  // the output that is the CSV file
  };
  // "p" is a link to the folder "o".
  const Case kCases[] = {
      {{"-o", "o", "--csv=./o/c.vwv", "c.log"}, "o/c.vwv"},
      {{"-o", "o", "--csv=o//c.vwv", "c.log"}, "o/c.vwv"},
      {{"-o", "o", "--html", "--csv=o/./c.html", "c.log"}, "o/c.html"},
      {{"-o", "o", "--csv=p/c.vwv", "c.log"}, "o/c.vwv"},
  };
  for (const Case& c : kCases) {
    const std::string csvOption = c.args[2] == "--html" ? c.args[3] : c.args[2];
    SCOPED_TRACE(csvOption);
    TempDir dir;
    dir.write("c.log", log);
    fs::create_directory(dir.path() / "o");
    fs::create_directory_symlink("o", dir.path() / "p");
    const VwvOutcome outcome = runVwvProcess(c.args, dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitStopped);
    EXPECT_NE(outcome.console.find("c.log not read: its output " + c.output +
                                   " is that of " + csvOption + "\r\n"),
              std::string::npos)
        << outcome.console;
    // The CSV, of no log's rows, is the one file made.
    const std::string file = fs::path(c.output).filename();
    EXPECT_EQ(readFile(dir.path() / "o" / file), countsCsvHeader());
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path() / "o"))
      names.insert(entry.path().filename());
    EXPECT_EQ(names, std::set<std::string>{file});
  }
}

TEST(OutputName, EarlierReportItsOwnerCannotReadKeepsItsMode) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  // Root reads any file: where the test runs as root, the run is nobody's.
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  ProcessSetup asUser;
  if (root)
    asUser.wrapper = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534",
                      "--clear-groups", "--"};
  const Umask umask(022);
  for (const mode_t mode : {mode_t(0200), mode_t(0000), mode_t(0220)}) {
    SCOPED_TRACE("earlier report of mode " + std::to_string(mode));
    TempDir dir;
    dir.write("c.log", log);
    dir.write("c.vwv", "an earlier report\r\n");
    const fs::path report = dir.path() / "c.vwv";
    ASSERT_EQ(::chmod(report.c_str(), mode), 0);
    if (root) {
      for (const fs::path& file : {dir.path(), dir.path() / "c.log", report})
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    const VwvOutcome outcome = runVwvProcess({"c.log"}, dir.path(), asUser);
    if (root && outcome.console.empty())
      GTEST_SKIP() << "vwv cannot run as another user here";
    EXPECT_EQ(outcome.exitStatus, kExitComplete) << outcome.console;
    const struct stat after = statusOf(report);
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_EQ(after.st_uid, root ? kNobody : ::geteuid());
    ASSERT_EQ(::chmod(report.c_str(), 0600), 0);
    EXPECT_NE(readFile(report).value_or("").find("logfile=c.log"),
              std::string::npos);
  }
}

TEST(OutputName, FilesNamedLikeDraftsAreKeptByTheNextRun) {
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  TempDir dir;
  dir.write("c.log", log);
  dir.write(".vwv1.0", "made by hand\n");
  ASSERT_EQ(runVwvProcess({"--csv=.vwv12.3", "c.log"}, dir.path()).exitStatus,
            kExitComplete);
  const std::optional<std::string> csv = dir.read(".vwv12.3");
  ASSERT_TRUE(csv);
  ASSERT_EQ(runVwvProcess({"c.log"}, dir.path()).exitStatus, kExitComplete);
  EXPECT_EQ(dir.names(),
            (std::set<std::string>{"c.log", "c.vwv", ".vwv12.3", ".vwv1.0"}));
  EXPECT_EQ(dir.read(".vwv12.3"), csv);
  EXPECT_EQ(dir.read(".vwv1.0"), "made by hand\n");
}

}  // namespace
}  // namespace vwv
