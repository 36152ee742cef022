#ifndef VWV_DRIVER_STOP_SIGNALS_H_
#define VWV_DRIVER_STOP_SIGNALS_H_

#include <signal.h>

#include <chrono>
#include <optional>

namespace vwv {

// SIGINT and SIGTERM as the request to end a watch, from the terminal's
// Ctrl-C or from whatever started it. For as long as this lives, each of
// the two that the process was not started with ignored notes the request
// in place of ending the process, and both are held back but while wait
// waits, so that neither comes in the middle of an update: its outputs are
// whole when the watch ends. One at a time.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // Returns true once SIGINT or SIGTERM came.
  bool stopAsked() const;

  // Waits until the file descriptor `fd`, none when negative, has bytes to
  // read, until `timeout` has passed (none: for as long as it takes) or
  // until SIGINT or SIGTERM comes. Returns true when `fd` is readable.
  bool wait(int fd, std::optional<std::chrono::milliseconds> timeout) const;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM};

  sigset_t earlierMask_;
  sigset_t waitMask_;  // the earlier mask, with the two let through
  struct sigaction earlier_[2];
};

}  // namespace vwv

#endif  // VWV_DRIVER_STOP_SIGNALS_H_
