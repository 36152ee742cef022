/*
 * Puts the watchers of both factories, inotify and polling, through the same checks on real files
 * in a temporary directory. A wait fills a set with positions in the list of names given to the
 * factory, so {1} means the second name. The steps of the first test build on each other: the wait
 * that reports a change uses it up, and the next must report only what came after.
 */
#include "driver/log_watcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/temp_dir.h"

namespace vwv {
namespace {

using std::chrono::milliseconds;

// There is no O_CREAT, so a missing file fails the check instead of being made. ASSERT_GE leaves
// only this helper; the calling test goes on.
void append(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0) << file;
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  ::close(fd);
}

// Each wait gets a fresh set, so that no earlier change can satisfy a later check.
std::set<std::size_t> changes(LogWatcher& watcher, milliseconds timeout) {
  std::set<std::size_t> changed;
  watcher.wait(timeout, changed);
  return changed;
}

struct Kind {
  const char* name;
  std::unique_ptr<LogWatcher> (*make)(const std::vector<std::string>& names,
                                      const StopSignals& signals);
};

const Kind kKinds[] = {
    {"inotify", makeInotifyWatcher},
    {"poll",
     [](const std::vector<std::string>& names, const StopSignals& signals) {
       // At 20 ms, about ten looks fit into kUnseen.
       return makePollingWatcher(names, signals, milliseconds(20));
     }},
};

// Long enough for any change to be seen; a wait ends at the change.
constexpr milliseconds kSeen{5000};
// Several looks of the poll, for a change that must not be seen.
constexpr milliseconds kUnseen{200};

TEST(LogWatcher, TellsWhichLogChangedAndFollowsItsName) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    TempDir dir;
    const std::filesystem::path& path = dir.path();
    dir.write("a.log", "a\n");
    dir.write("b.log", "b\n");
    std::filesystem::create_directory(path / "elsewhere");
    dir.write("elsewhere/c.log", "c\n");
    // The target is relative to the link's own directory, and the file it leads to lies outside
    // the directory of the watched names.
    std::filesystem::create_symlink("elsewhere/c.log", path / "c.log");
    const StopSignals signals;
    const std::unique_ptr<LogWatcher> watcher =
        kind.make({(path / "a.log").string(), (path / "b.log").string(),
                   (path / "c.log").string()},
                  signals);
    ASSERT_NE(watcher, nullptr);

    append(path / "a.log", "more\n");
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{0});
    dir.write("notes.txt", "not a log\n");
    EXPECT_EQ(changes(*watcher, kUnseen), std::set<std::size_t>{});
    // The rename puts another inode at b.log, so a watcher that held on to the old file would miss
    // the later append.
    dir.write("b.new", "a new b\n");
    std::filesystem::rename(path / "b.new", path / "b.log");
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{1});
    // Through the link, and again once the new b.log changes.
    append(path / "elsewhere/c.log", "more\n");
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{2});
    append(path / "b.log", "more\n");
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{1});
    // Both the loss of a watched file and its return count as changes.
    std::filesystem::remove(path / "a.log");
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{0});
    dir.write("a.log", "back\n");
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{0});
  }
}

TEST(LogWatcher, StopsWaitingAtSigterm) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    TempDir dir;
    dir.write("a.log", "a\n");
    // Must exist before the raise, since SIGTERM's default action would end the test process.
    const StopSignals signals;
    const std::unique_ptr<LogWatcher> watcher =
        kind.make({(dir.path() / "a.log").string()}, signals);
    ASSERT_NE(watcher, nullptr);
    // Held back until the wait lets it in.
    std::raise(SIGTERM);
    EXPECT_FALSE(signals.stopAsked());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(changes(*watcher, kSeen), std::set<std::size_t>{});
    EXPECT_TRUE(signals.stopAsked());
    // The limit of 2.5 s tells a wait ended by the signal from one that ran its full 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kSeen / 2);
  }
}

}  // namespace
}  // namespace vwv
