#include "driver/stop_signals.h"

#include <sys/select.h>

#include <atomic>

namespace vwv {

namespace {

std::atomic<bool> stopSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "the signal handler sets the flag");

void noteStop(int) { stopSignalled.store(true); }

}  // namespace

StopSignals::StopSignals() : earlierMask_(), waitMask_(), earlier_() {
  stopSignalled.store(false);
  sigset_t held;
  sigemptyset(&held);
  for (const int number : kSignals) sigaddset(&held, number);
  ::sigprocmask(SIG_BLOCK, &held, &earlierMask_);
  waitMask_ = earlierMask_;
  struct sigaction action = {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) {
    ::sigaction(kSignals[i], nullptr, &earlier_[i]);
    // One that was ignored at the start, as under nohup, stays ignored.
    if (earlier_[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kSignals[i], &action, nullptr);
    sigdelset(&waitMask_, kSignals[i]);
  }
}

StopSignals::~StopSignals() {
  // One held back meanwhile comes to the note first, not to the earlier
  // action.
  ::sigprocmask(SIG_SETMASK, &earlierMask_, nullptr);
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &earlier_[i], nullptr);
}

bool StopSignals::stopAsked() const { return stopSignalled.load(); }

bool StopSignals::wait(int fd,
                       std::optional<std::chrono::milliseconds> timeout) const {
  if (stopAsked()) return false;
  fd_set readable;
  FD_ZERO(&readable);
  if (fd >= 0) FD_SET(fd, &readable);
  timespec limit = {};
  if (timeout) {
    const long long ms = timeout->count() > 0 ? timeout->count() : 0;
    limit.tv_sec = time_t(ms / 1000);
    limit.tv_nsec = long(ms % 1000) * 1'000'000L;
  }
  // The mask lets the two signals in only while it waits, in one step, so
  // that one that came just before is not waited through.
  const int ready = ::pselect(fd + 1, fd >= 0 ? &readable : nullptr, nullptr,
                              nullptr, timeout ? &limit : nullptr, &waitMask_);
  return ready > 0 && fd >= 0 && FD_ISSET(fd, &readable);
}

}  // namespace vwv
