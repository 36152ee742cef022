// The built vwv where the name of an output (the report, the CSV, the page)
// is taken by something other than a regular file. A symbolic link is never
// followed, wherever it leads, and nothing at the name is opened: the new
// file replaces the link or the FIFO, with 0666 less the umask, as when
// there was no earlier file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "driver/exit_status.h"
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

}  // namespace
}  // namespace vwv
