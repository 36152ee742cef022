// makeInotifyWatcher: the watcher that Linux's inotify tells of changes.

#include "driver/log_watcher.h"

#ifdef __linux__

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace vwv {

namespace {

// What changes a log within its directory: what is written to it, its mode,
// and a file that takes or leaves its name. The directory's own end, by
// removal or rename, ends what its watch can tell.
constexpr std::uint32_t kDirectoryEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
    IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// What changes the file a log's name leads to, which may be in another
// directory when the name is a symbolic link.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kWatchEnds =
    IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

class InotifyWatcher : public LogWatcher {
 public:
  InotifyWatcher(int fd, const std::vector<std::string>& names,
                 const StopSignals& signals)
      : fd_(fd), signals_(signals) {
    for (const std::string& name : names) {
      const std::size_t slash = name.rfind('/');
      Log& log = logs_.emplace_back();
      log.name = name;
      log.directory =
          slash == std::string::npos ? "." : name.substr(0, slash + 1);
      log.fileName = slash == std::string::npos ? name : name.substr(slash + 1);
    }
  }
  ~InotifyWatcher() override { ::close(fd_); }
  InotifyWatcher(const InotifyWatcher&) = delete;
  InotifyWatcher& operator=(const InotifyWatcher&) = delete;

  // Watches every log's directory and file; false when a directory cannot
  // be watched.
  bool watchAll() {
    for (std::size_t i = 0; i < logs_.size(); ++i) {
      if (!watchDirectory(logs_[i])) return false;
      watchFile(i);
    }
    return true;
  }

  void wait(std::optional<std::chrono::milliseconds> timeout,
            std::set<std::size_t>& changed) override {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    // A directory that went may be back, with the log in it.
    for (std::size_t i = 0; i < logs_.size(); ++i) {
      if (logs_[i].directoryWatch < 0 && watchDirectory(logs_[i])) {
        watchFile(i);
        changed.insert(i);
      }
    }
    while (changed.empty() && !signals_.stopAsked()) {
      std::optional<std::chrono::milliseconds> left;
      if (timeout) {
        left = *timeout - std::chrono::ceil<std::chrono::milliseconds>(
                              Clock::now() - start);
        if (left->count() <= 0) return;
      }
      if (signals_.wait(fd_, left)) readEvents(changed);
    }
  }

 private:
  struct Log {
    std::string name;
    std::string directory;  // as the name gives it, "." for none
    std::string fileName;   // within the directory
    int directoryWatch = -1;
    int fileWatch = -1;
  };

  bool watchDirectory(Log& log) {
    log.directoryWatch =
        ::inotify_add_watch(fd_, log.directory.c_str(),
                            kDirectoryEvents | IN_ONLYDIR | IN_MASK_ADD);
    return log.directoryWatch >= 0;
  }

  // Watches the file that the name of log `i` leads to now, and no longer
  // the one it led to, unless another log's watch is that one.
  void watchFile(std::size_t i) {
    const int earlier = logs_[i].fileWatch;
    logs_[i].fileWatch = ::inotify_add_watch(fd_, logs_[i].name.c_str(),
                                             kFileEvents | IN_MASK_ADD);
    if (earlier < 0 || earlier == logs_[i].fileWatch) return;
    for (const Log& log : logs_)
      if (log.directoryWatch == earlier || log.fileWatch == earlier) return;
    ::inotify_rm_watch(fd_, earlier);
  }

  void readEvents(std::set<std::size_t>& changed) {
    alignas(inotify_event) char buffer[1 << 14];
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      for (std::size_t at = 0; at < std::size_t(n);) {
        inotify_event event{};
        std::memcpy(&event, buffer + at, sizeof event);
        const std::string_view name =
            event.len > 0 ? std::string_view(buffer + at + sizeof event)
                          : std::string_view();
        note(event, name.substr(0, name.find('\0')), changed);
        at += sizeof event + event.len;
      }
    }
    for (const std::size_t i : changed) watchFile(i);
  }

  void note(const inotify_event& event, std::string_view name,
            std::set<std::size_t>& changed) {
    // Events were lost: any log may have changed.
    const bool lost = (event.mask & IN_Q_OVERFLOW) != 0;
    for (std::size_t i = 0; i < logs_.size(); ++i) {
      Log& log = logs_[i];
      const bool inDirectory = event.wd >= 0 && event.wd == log.directoryWatch;
      const bool ofFile = event.wd >= 0 && event.wd == log.fileWatch;
      if (inDirectory && (event.mask & kWatchEnds) != 0 && name.empty()) {
        ::inotify_rm_watch(fd_, log.directoryWatch);
        log.directoryWatch = -1;
      }
      if (ofFile && (event.mask & IN_IGNORED) != 0) log.fileWatch = -1;
      if (lost || ofFile ||
          (inDirectory && (name.empty() || name == log.fileName)))
        changed.insert(i);
    }
  }

  int fd_;
  const StopSignals& signals_;
  std::vector<Log> logs_;
};

}  // namespace

std::unique_ptr<LogWatcher> makeInotifyWatcher(
    const std::vector<std::string>& names, const StopSignals& signals) {
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return nullptr;
  auto watcher = std::make_unique<InotifyWatcher>(fd, names, signals);
  if (!watcher->watchAll()) return nullptr;
  return watcher;
}

}  // namespace vwv

#else

namespace vwv {

std::unique_ptr<LogWatcher> makeInotifyWatcher(const std::vector<std::string>&,
                                               const StopSignals&) {
  return nullptr;
}

}  // namespace vwv

#endif
