#include "driver/watch.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "driver/complete_log_files.h"
#include "driver/failure_report.h"
#include "driver/log_watcher.h"
#include "driver/memory_file_system.h"
#include "driver/stop_signals.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

using std::chrono::milliseconds;

// A burst of changes, as a logger's few writes of one QSO, is counted once
// no change has come for this long, and at the latest this long after its
// first change, so that a log that changes without a pause is still counted.
constexpr milliseconds kQuietAfterBurst{250};
constexpr milliseconds kLongestBurst{2000};
// How often a log whose run stopped is read again: a log may come back
// without an event, as when the logger that held it locked lets it go.
constexpr milliseconds kRetryStopped{1000};

// Returns the time `when` in UTC, the time of the contest's log: "12:03:05",
// or with `withDate` "2024-11-23 12:03:05 UTC".
std::string utcText(std::chrono::system_clock::time_point when, bool withDate) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts = {};
  ::gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text,
                withDate ? "%Y-%m-%d %H:%M:%S UTC" : "%H:%M:%S", &parts);
  return text;
}

// The state of a watch of the logs of one run.
class Watch {
 public:
  Watch(const std::vector<std::string>& names, RunIo io,
        const OutputOptions& outputs, Console& console)
      : names_(names),
        io_(io),
        outputs_(outputs),
        console_(console),
        files_(io.files),
        worked_(names.size()),
        readFailures_(names.size()) {}

  // Runs every log once, as a run of them would.
  void runAll() {
    runLogs(names_, {io_.console, io_.input, files_, io_.errors}, outputs_,
            console_, outcomes_,
            {.watchUpdate = utcText(std::chrono::system_clock::now(), true)});
    for (std::size_t i = 0; i < names_.size(); ++i)
      worked_[i] = outcomes_[i].worked.value_or(0);
  }

  // Returns true while a log's last run or read did not go through.
  bool anyStopped() const {
    for (std::size_t i = 0; i < names_.size(); ++i)
      if (stopped(i)) return true;
    return false;
  }
  bool stopped(std::size_t i) const {
    return outcomes_[i].status != kExitComplete || !readFailures_[i].empty();
  }

  // Counts the log at position `i` again when what is complete of it
  // changed, and says so in one line: its count, or why it stopped.
  void update(std::size_t i) {
    const std::string& name = names_[i];
    const auto now = std::chrono::system_clock::now();
    const std::string lead = utcText(now, false) + " " + name + ": ";
    try {
      if (!files_.changed(name)) return;
      readFailures_[i].clear();
    } catch (const IoError& error) {
      // Said once, until the log is read again.
      const std::string failure =
          "Cannot read log file: " + ioErrorMessage(error);
      if (failure != readFailures_[i]) console_.stopLine(lead + failure);
      readFailures_[i] = failure;
      return;
    }
    // The run's own lines are left out but for the message of a stop.
    StringByteSink stops;
    Console quiet(stops, Console::Clock::now, true);
    runLogs(names_, {stops, io_.input, files_, nullptr}, outputs_, quiet,
            outcomes_, {.only = i, .watchUpdate = utcText(now, true)});
    const std::optional<std::uint64_t> worked = outcomes_[i].worked;
    const std::int64_t added =
        std::int64_t(worked.value_or(worked_[i])) - std::int64_t(worked_[i]);
    if (worked) worked_[i] = *worked;
    if (!stops.text.empty()) {
      const std::string_view first =
          std::string_view(stops.text).substr(0, stops.text.find('\r'));
      console_.stopLine(lead + std::string(trimBlanks(first)));
      return;
    }
    console_.line(lead + "worked " + std::to_string(worked_[i]) + " lines (" +
                  (added >= 0 ? "+" : "") + std::to_string(added) + ")");
  }

 private:
  const std::vector<std::string>& names_;
  RunIo io_;
  const OutputOptions& outputs_;
  Console& console_;
  CompleteLogFiles files_;
  std::vector<LogOutcome> outcomes_;
  std::vector<std::uint64_t> worked_;  // by the last count that went through
  std::vector<std::string> readFailures_;
};

// Waits for the end of the burst of changes that `changed` started, and
// adds the logs it changed.
void awaitBurstEnd(LogWatcher& watcher, std::set<std::size_t>& changed) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point latest = Clock::now() + kLongestBurst;
  for (;;) {
    const auto left = std::chrono::ceil<milliseconds>(latest - Clock::now());
    if (left.count() <= 0) return;
    std::set<std::size_t> more;
    watcher.wait(std::min(kQuietAfterBurst, left), more);
    if (more.empty()) return;
    changed.merge(more);
  }
}

}  // namespace

int watchLogs(const std::vector<std::string>& names, RunIo io,
              const OutputOptions& outputs, Console& console) {
  const StopSignals signals;
  // Watched from before the first count, so that no change goes unseen.
  const std::unique_ptr<LogWatcher> watcher = makeLogWatcher(names, signals);
  Watch watch(names, io, outputs, console);
  watch.runAll();
  console.line();
  console.line("watching for changes until Ctrl-C");
  while (!signals.stopAsked()) {
    std::set<std::size_t> changed;
    const bool retry = watch.anyStopped();
    watcher->wait(retry ? std::optional(kRetryStopped) : std::nullopt, changed);
    if (!changed.empty()) awaitBurstEnd(*watcher, changed);
    if (signals.stopAsked()) break;
    for (std::size_t i = 0; retry && i < names.size(); ++i)
      if (watch.stopped(i)) changed.insert(i);
    for (const std::size_t i : changed) watch.update(i);
  }
  return kExitComplete;
}

}  // namespace vwv
