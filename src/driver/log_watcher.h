#ifndef VWV_DRIVER_LOG_WATCHER_H_
#define VWV_DRIVER_LOG_WATCHER_H_

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/stop_signals.h"

namespace vwv {

// Tells when the logs of a watch change, each known by its name: a file that
// another is renamed over, or that is removed and made again, is followed to
// the file that the name leads to now.
class LogWatcher {
 public:
  virtual ~LogWatcher() = default;

  // Waits until one of the logs changes, until `timeout` has passed (none:
  // for as long as it takes) or until a stop is asked, and adds the
  // positions of the logs that changed to `changed`.
  virtual void wait(std::optional<std::chrono::milliseconds> timeout,
                    std::set<std::size_t>& changed) = 0;
};

// Returns a watcher of the logs `names` that waits through `signals`:
// makeInotifyWatcher's where there is one, else makePollingWatcher's.
std::unique_ptr<LogWatcher> makeLogWatcher(
    const std::vector<std::string>& names, const StopSignals& signals);

// Returns a watcher that Linux's inotify tells of every change to a log or
// to the directory that holds it, so that it waits without a look at the
// files; null where there is no inotify, or where it cannot watch the
// directory of every log.
std::unique_ptr<LogWatcher> makeInotifyWatcher(
    const std::vector<std::string>& names, const StopSignals& signals);

// Returns a watcher that looks at the file of each log, its size and its
// modification and change times, every `interval`.
std::unique_ptr<LogWatcher> makePollingWatcher(
    const std::vector<std::string>& names, const StopSignals& signals,
    std::chrono::milliseconds interval = std::chrono::seconds(1));

}  // namespace vwv

#endif  // VWV_DRIVER_LOG_WATCHER_H_
