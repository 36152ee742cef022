#include "driver/posix_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/scoped_umask.h"
#include "tests/temp_dir.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

TEST(FdByteSink, WritesEachCallWhole) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  {
    FdByteSink sink(pipeFds[1]);
    sink.write("*");
    sink.write("line\r\n");
  }
  ::close(pipeFds[1]);
  char bytes[16] = {};
  EXPECT_EQ(::read(pipeFds[0], bytes, sizeof bytes), 7);
  EXPECT_STREQ(bytes, "*line\r\n");
  ::close(pipeFds[0]);
}

TEST(FdByteSink, FailedWriteIsAnIoError) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  FdByteSink sink(full);
  try {
    sink.write("*");
    ADD_FAILURE() << "no IoError";
  } catch (const IoError& error) {
    EXPECT_EQ(error.op(), IoError::Op::kWrite);
    EXPECT_EQ(error.code(), ENOSPC);
  }
  ::close(full);
}

TEST(PosixFileSystem, NameWithANulIsNoLog) {
  char dir[] = "/tmp/vwv-nul-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string log = std::string(dir) + "/x.log";
  const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ::close(fd);
  PosixFileSystem files;
  EXPECT_NE(files.openLog(log), nullptr);
  // The NUL would otherwise cut the name to that of the other file.
  EXPECT_EQ(files.openLog(log + std::string("\0ab", 3)), nullptr);
  ::unlink(log.c_str());
  ::rmdir(dir);
}

// The two ways a report is drafted: unnamed where the file system allows
// it, and under a temporary name where it does not.
struct DraftKind {
  const char* what;
  bool unnamed;
};
constexpr DraftKind kDrafts[] = {{"unnamed draft", true},
                                 {"named draft", false}};

constexpr char kEarlierReport[] = "an earlier report\r\n";
constexpr char kNewReport[] = "the new report\r\n";

// The working directory of the process is `dir` for as long as this lives.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& dir)
      : earlier_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~WorkingDirectory() { std::filesystem::current_path(earlier_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path earlier_;
};

// Returns a place on another file system than `here`, or nothing.
std::optional<std::filesystem::path> otherFileSystem(
    const std::filesystem::path& here) {
  struct stat ours = {};
  if (::stat(here.c_str(), &ours) != 0) return std::nullopt;
  for (const char* place : {"/dev/shm", "/tmp", "/var/tmp"}) {
    struct stat theirs = {};
    if (::stat(place, &theirs) == 0 && S_ISDIR(theirs.st_mode) &&
        theirs.st_dev != ours.st_dev && ::access(place, W_OK) == 0)
      return place;
  }
  return std::nullopt;
}

// Puts a new report in place of `logDir`/x.vwv, with and without an earlier
// report, and checks that nothing else is left in `logDir`, named as the
// run would name it, nor in the working directory.
void expectReplacedIn(const TempDir& logDir, const std::string& logDirName,
                      const TempDir& work) {
  const std::set<std::string> workBefore = work.names();
  for (const DraftKind& draft : kDrafts) {
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(draft.what) + (earlier ? ", earlier" : ""));
      logDir.write("x.log", "a log\r\n");
      if (earlier) logDir.write("x.vwv", kEarlierReport);
      PosixFileSystem files(draft.unnamed);
      EXPECT_TRUE(files.replaceReport(logDirName + "x.log",
                                      logDirName + "x.vwv", kNewReport,
                                      OutputName::kDerived));
      EXPECT_EQ(logDir.read("x.vwv"), kNewReport);
      EXPECT_EQ(logDir.names(), (std::set<std::string>{"x.log", "x.vwv"}));
      EXPECT_EQ(work.names(), workBefore);
      std::filesystem::remove(logDir.path() / "x.vwv");
    }
  }
}

TEST(PosixFileSystem, ReportIsReplacedInItsOwnDirectory) {
  TempDir work;
  const WorkingDirectory inWork(work.path());
  {
    SCOPED_TRACE("a log given as sub/dir/x.log");
    std::filesystem::create_directories(work.path() / "sub");
    TempDir sub(work.path() / "sub");
    const std::string subName = "sub/" + sub.path().filename().string() + "/";
    expectReplacedIn(sub, subName, work);
  }
  const std::optional<std::filesystem::path> other =
      otherFileSystem(work.path());
  if (!other) GTEST_SKIP() << "no other file system to write to";
  SCOPED_TRACE("a log on another file system, " + other->string());
  TempDir there(*other);
  expectReplacedIn(there, there.path().string() + "/", work);
}

// Returns the id of a process that has ended and been waited for.
pid_t goneProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  EXPECT_GT(child, 0);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  return child;
}

// Holds the exclusive lock of a file, as a live run holds its draft's.
class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDONLY)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0) << file;
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

// Gives the file `name` in `dir` the name a draft of the process `pid` takes,
// which ends in the file's inode number, and returns it.
std::string asDraftOf(const std::string& pid, const TempDir& dir,
                      const std::string& name) {
  struct stat st = {};
  EXPECT_EQ(::lstat((dir.path() / name).c_str(), &st), 0) << name;
  std::string draft = ".vwv" + pid + "." + std::to_string(st.st_ino);
  std::filesystem::rename(dir.path() / name, dir.path() / draft);
  return draft;
}

TEST(PosixFileSystem, LeftoversWhoseLockIsFreeAreRemovedAndNothingElse) {
  const std::string gone = std::to_string(goneProcessId());
  const std::string live = std::to_string(::getpid());
  TempDir dir;
  // Drafts whose lock no one holds, whatever process id they show (one here
  // may be another namespace's).
  std::set<std::string> leftovers;
  for (const std::string& pid : {gone, live, std::string("1")}) {
    dir.write("draft", kNewReport);
    leftovers.insert(asDraftOf(pid, dir, "draft"));
  }
  // Files of other names: of a draft's shape but not its inode's, such as a
  // user makes by hand, an output named so, or a copy of a draft; the
  // first name of a named draft; and those of earlier versions, which held
  // no lock and gave no proof of what they were.
  dir.write("copy", kEarlierReport);
  const std::string copied = asDraftOf(gone, dir, "copy");
  std::filesystem::rename(dir.path() / copied, dir.path() / "copy");
  const std::set<std::string> others = {".vwvrc",
                                        ".vwv12x.3",
                                        ".vwv12.3",
                                        ".vwv1.0",
                                        copied,
                                        ".vwv" + gone + ".0",
                                        ".vwv" + live + ".99",
                                        ".vwv" + gone + "-0",
                                        ".vwv" + gone + "_0.tmp",
                                        ".vwv" + gone + ".",
                                        ".vwv" + gone,
                                        ".vwv." + gone,
                                        "x" + copied};
  for (const std::string& name : others) dir.write(name, kEarlierReport);
  dir.write("x.vwv", kEarlierReport);
  // The drafts of live runs, locked, wherever their process ids come from.
  std::vector<std::string> liveDrafts;
  for (const std::string& pid : {gone, live}) {
    dir.write("draft", kEarlierReport);
    liveDrafts.push_back(asDraftOf(pid, dir, "draft"));
  }
  const HeldLock heldGone(dir.path() / liveDrafts[0]);
  const HeldLock heldLive(dir.path() / liveDrafts[1]);
  // Drafts' names of files that are not regular files.
  std::filesystem::create_directory(dir.path() / "d");
  asDraftOf(gone, dir, "d");
  std::filesystem::create_symlink("x.vwv", dir.path() / "link");
  asDraftOf(gone, dir, "link");
  std::set<std::string> kept = dir.names();
  // Another user's draft, where this process may give one away.
  dir.write("foreign", kEarlierReport);
  const std::string foreign = asDraftOf(gone, dir, "foreign");
  if (::chown((dir.path() / foreign).c_str(), ::geteuid() + 1, ::getegid()) ==
      0)
    kept.insert(foreign);
  for (const std::string& name : leftovers) kept.erase(name);

  PosixFileSystem files;
  EXPECT_TRUE(files.replaceReport((dir.path() / "x.log").string(),
                                  (dir.path() / "x.vwv").string(), kNewReport,
                                  OutputName::kDerived));
  EXPECT_EQ(dir.names(), kept);
  EXPECT_EQ(dir.read("x.vwv"), kNewReport);
  for (const std::string& name : liveDrafts)
    EXPECT_EQ(dir.read(name), kEarlierReport) << name;
  for (const std::string& name : others)
    EXPECT_EQ(dir.read(name), kEarlierReport) << name;

  // A directory is swept once in a run: a draft left after its first report
  // waits for the next run.
  dir.write("draft", kNewReport);
  const std::string later = asDraftOf(gone, dir, "draft");
  EXPECT_TRUE(files.replaceReport((dir.path() / "x.log").string(),
                                  (dir.path() / "y.vwv").string(), kNewReport,
                                  OutputName::kDerived));
  EXPECT_EQ(dir.read(later), kNewReport);
  PosixFileSystem nextRun;
  EXPECT_TRUE(nextRun.replaceReport((dir.path() / "x.log").string(),
                                    (dir.path() / "y.vwv").string(), kNewReport,
                                    OutputName::kDerived));
  EXPECT_FALSE(dir.read(later));
}

mode_t permissionsOf(const std::filesystem::path& file) {
  struct stat st = {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0);
  return st.st_mode & 0777;
}

TEST(PosixFileSystem, LockedEarlierReportIsReplacedOnceFreeWithinTheWait) {
  TempDir dir;
  const std::string report = (dir.path() / "c.vwv").string();
  PosixFileSystem files(true, std::chrono::milliseconds(300));
  {
    // Held throughout: left as it was.
    dir.write("c.vwv", kEarlierReport);
    const HeldLock held(dir.path() / "c.vwv");
    EXPECT_FALSE(
        files.replaceReport("c.log", report, kNewReport, OutputName::kDerived));
    EXPECT_EQ(dir.read("c.vwv"), kEarlierReport);
  }
  // Freed while the run waits: replaced.
  auto held = std::make_unique<HeldLock>(dir.path() / "c.vwv");
  std::thread release([&held] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    held.reset();
  });
  EXPECT_TRUE(
      files.replaceReport("c.log", report, kNewReport, OutputName::kDerived));
  release.join();
  EXPECT_EQ(dir.read("c.vwv"), kNewReport);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"c.vwv"}));
}

TEST(PosixFileSystem, ReplacedReportKeepsItsPermissionBits) {
  const Umask umask(027);
  for (const DraftKind& draft : kDrafts) {
    // 0: no earlier report; 0444: one its owner cannot write but may replace.
    for (const mode_t earlier :
         {mode_t(0), mode_t(0600), mode_t(0444), mode_t(0664), mode_t(0705)}) {
      SCOPED_TRACE(std::string(draft.what) + ", earlier mode " +
                   std::to_string(earlier));
      TempDir dir;
      const std::filesystem::path report = dir.path() / "x.vwv";
      if (earlier) {
        dir.write("x.vwv", kEarlierReport);
        ASSERT_EQ(::chmod(report.c_str(), earlier), 0);
      }
      PosixFileSystem files(draft.unnamed);
      EXPECT_TRUE(files.replaceReport((dir.path() / "x.log").string(),
                                      report.string(), kNewReport,
                                      OutputName::kDerived));
      EXPECT_EQ(dir.read("x.vwv"), kNewReport);
      // A new report has 0666 less the umask.
      EXPECT_EQ(permissionsOf(report), earlier ? earlier : 0640);
    }
  }
}

// Runs `work` in a child process that stops at the entry and the exit of
// each of its system calls, and calls `look` at every stop. Returns false,
// having run nothing, where this system lets no process be traced.
bool atEverySystemCall(const std::function<bool()>& work,
                       const std::function<void()>& look) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(77);
    ::raise(SIGSTOP);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFSTOPPED(status)) return false;
  ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
           PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  int pass = 0;  // a signal to hand on
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, child, nullptr, pass);
    pass = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) break;
    if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      look();
    } else {
      pass = WSTOPSIG(status);
    }
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return true;
}

TEST(PosixFileSystem, DraftIsReadableByOthersOnlyOnceWhole) {
  const Umask umask(022);
  const std::string report(100000, 'r');
  for (const DraftKind& draft : kDrafts) {
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(draft.what) + (earlier ? ", earlier" : ""));
      TempDir dir;
      if (earlier) {
        dir.write("x.vwv", kEarlierReport);
        ASSERT_EQ(::chmod((dir.path() / "x.vwv").c_str(), 0644), 0);
      }
      int seen = 0, open = 0;
      const bool traced = atEverySystemCall(
          [&] {
            PosixFileSystem files(draft.unnamed);
            return files.replaceReport((dir.path() / "x.log").string(),
                                       (dir.path() / "x.vwv").string(), report,
                                       OutputName::kDerived);
          },
          [&] {
            for (const std::string& name : dir.names()) {
              if (!name.starts_with(".vwv")) continue;
              struct stat st = {};
              if (::lstat((dir.path() / name).c_str(), &st) != 0) continue;
              ++seen;
              if ((st.st_mode & 077) != 0 &&
                  std::size_t(st.st_size) < report.size())
                ++open;
            }
          });
      if (!traced) GTEST_SKIP() << "no process can be traced here";
      EXPECT_EQ(open, 0);
      // A named draft is there to be seen, at least.
      if (!draft.unnamed) {
        EXPECT_GT(seen, 0);
      }
      EXPECT_EQ(permissionsOf(dir.path() / "x.vwv"), 0644u);
      EXPECT_EQ(dir.read("x.vwv"), report);
    }
  }
}

TEST(PosixFileSystem, ReportWhoseNameOnlyJustFitsIsWritten) {
  TempDir root;
  // Directories of 200 characters, down to where the report c.vwv has a
  // path of PATH_MAX less the NUL.
  std::filesystem::path deep = root.path();
  std::size_t left =
      PATH_MAX - 1 - std::strlen("/c.vwv") - deep.native().size();
  while (left > 0) {
    const std::size_t name = left > 250 ? 200 : left - 1;
    deep /= std::string(name, 'd');
    left -= name + 1;
  }
  std::filesystem::create_directories(deep);
  struct Case {
    const char* what;
    std::filesystem::path dir;
    std::string base;
  };
  // Any longer name for a file beside these reports would not fit.
  const Case kCases[] = {
      {"name of NAME_MAX characters", root.path(),
       std::string(NAME_MAX - 4, 'x')},
      {"path of PATH_MAX less the NUL", deep, "c"},
  };
  for (const DraftKind& draft : kDrafts) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(draft.what) + ", " + c.what);
      const std::filesystem::path report = c.dir / (c.base + ".vwv");
      // With an earlier report, the new one takes a name of its own before
      // it is renamed over it.
      std::ofstream(report, std::ios::binary) << kEarlierReport;
      PosixFileSystem files(draft.unnamed);
      EXPECT_TRUE(files.replaceReport((c.dir / (c.base + ".log")).string(),
                                      report.string(), kNewReport,
                                      OutputName::kDerived));
      EXPECT_EQ(readFile(report), kNewReport);
      std::set<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(c.dir))
        if (!entry.is_directory()) names.insert(entry.path().filename());
      EXPECT_EQ(names, std::set<std::string>{report.filename()});
      std::filesystem::remove(report);
    }
  }
}

// Holds a limit on the size of the files this process writes, with SIGXFSZ
// ignored, for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &earlier_);
    earlierAction_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, earlier_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &earlier_);
    std::signal(SIGXFSZ, earlierAction_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit earlier_{};
  void (*earlierAction_)(int);
};

TEST(PosixFileSystem, FailedWriteKeepsTheEarlierReportAndLeavesNothing) {
  for (const DraftKind& draft : kDrafts) {
    for (const bool earlier : {false, true}) {
      SCOPED_TRACE(std::string(draft.what) + (earlier ? ", earlier" : ""));
      TempDir dir;
      if (earlier) dir.write("x.vwv", kEarlierReport);
      const std::set<std::string> before = dir.names();
      PosixFileSystem files(draft.unnamed);
      try {
        const FileSizeLimit limit(8);
        files.replaceReport((dir.path() / "x.log").string(),
                            (dir.path() / "x.vwv").string(), kNewReport,
                            OutputName::kDerived);
        ADD_FAILURE() << "no write failed";
      } catch (const IoError& error) {
        EXPECT_EQ(error.code(), EFBIG);
      }
      EXPECT_EQ(dir.names(), before);
      if (earlier) {
        EXPECT_EQ(dir.read("x.vwv"), kEarlierReport);
      }
    }
  }
}

}  // namespace
}  // namespace vwv
