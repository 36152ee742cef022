/*
 * Chooses how a set of logs is watched and supplies the watcher that polls. That one stamps each
 * log when it is made; wait then compares fresh stamps with the kept ones whenever a look is due,
 * and between looks sleeps in the stop signals' wait, so that a stop can end it.
 */
#include "driver/log_watcher.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

namespace vwv {

namespace {

using Clock = std::chrono::steady_clock;

// What a look at a file shows of it; nothing when there is none.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The cast comes before the multiplication so that it is done in 64 bits.
std::int64_t nanoseconds(const timespec& time) {
  return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Any failure of stat, not only a missing file, gives the default stamp, so a log that stays
// unreachable counts as unchanged.
FileStamp stampOf(const std::string& name) {
  struct stat st = {};
  if (::stat(name.c_str(), &st) != 0) return {};
  return {true,
          std::uint64_t(st.st_dev),
          std::uint64_t(st.st_ino),
          std::int64_t(st.st_size),
          nanoseconds(st.st_mtim),
          nanoseconds(st.st_ctim)};
}

// Keeps a reference to the signals, which must outlive the watcher, but its own copy of the names.
class PollingWatcher : public LogWatcher {
 public:
  PollingWatcher(const std::vector<std::string>& names,
                 const StopSignals& signals, std::chrono::milliseconds interval)
      : names_(names),
        signals_(signals),
        interval_(interval),
        nextLook_(Clock::now() + interval) {
    for (const std::string& name : names_) stamps_.push_back(stampOf(name));
  }

  void wait(std::optional<std::chrono::milliseconds> timeout,
            std::set<std::size_t>& changed) override {
    const Clock::time_point start = Clock::now();
    for (;;) {
      const Clock::time_point now = Clock::now();
      // nextLook_ lasts across calls, so with an interval of 1000 ms, calls that time out after
      // 300 ms do not look more often.
      if (now >= nextLook_) {
        look(changed);
        nextLook_ = now + interval_;
      }
      if (!changed.empty() || signals_.stopAsked() ||
          (timeout && now - start >= *timeout))
        return;
      Clock::time_point until = nextLook_;
      if (timeout) until = std::min(until, start + *timeout);
      // Rounded up, since a remainder of 0.4 ms cut to 0 would make the loop spin until the time
      // came.
      signals_.wait(-1,
                    std::chrono::ceil<std::chrono::milliseconds>(until - now));
    }
  }

 private:
  void look(std::set<std::size_t>& changed) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      FileStamp now = stampOf(names_[i]);
      if (now == stamps_[i]) continue;
      // Keeping the new stamp reports each difference once.
      stamps_[i] = now;
      changed.insert(i);
    }
  }

  std::vector<std::string> names_;
  const StopSignals& signals_;
  std::chrono::milliseconds interval_;
  Clock::time_point nextLook_;
  std::vector<FileStamp> stamps_;
};

}  // namespace

std::unique_ptr<LogWatcher> makeLogWatcher(
    const std::vector<std::string>& names, const StopSignals& signals) {
  if (std::unique_ptr<LogWatcher> notified = makeInotifyWatcher(names, signals))
    return notified;
  return makePollingWatcher(names, signals);
}

std::unique_ptr<LogWatcher> makePollingWatcher(
    const std::vector<std::string>& names, const StopSignals& signals,
    std::chrono::milliseconds interval) {
  return std::make_unique<PollingWatcher>(names, signals, interval);
}

}  // namespace vwv
