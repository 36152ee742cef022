#include "driver/signal_cleanup.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace vwv {

namespace {

// Written only while nothing is noted, read only by the handler while
// something is; the atomic flag orders the two.
int pendingDir = -1;
char pendingName[kMaxPendingName + 1];
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free,
              "the signal handler reads the flag");

void removePendingAndEnd(int number) {
  // Only async-signal-safe calls here. The raised signal is delivered, with
  // its default action, as soon as the handler returns.
  if (pending.load()) ::unlinkat(pendingDir, pendingName, 0);
  ::signal(number, SIG_DFL);
  ::raise(number);
}

}  // namespace

void endRunOnSignals() {
  // Every signal whose default action ends the process, but SIGKILL.
  static constexpr int kEnding[] = {
      SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
      SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
      SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGSYS,
#ifdef SIGSTKFLT
      SIGSTKFLT,
#endif
#ifdef SIGPWR
      SIGPWR,
#endif
  };
  struct sigaction action = {};
  action.sa_handler = removePendingAndEnd;
  sigemptyset(&action.sa_mask);
  const auto take = [&action](int number) {
    struct sigaction inherited = {};
    if (::sigaction(number, nullptr, &inherited) == 0 &&
        inherited.sa_handler == SIG_DFL)
      ::sigaction(number, &action, nullptr);
  };
  for (const int number : kEnding) take(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) take(number);
}

void notePendingRemoval(int dirFd, std::string_view name) {
  pending.store(false);
  // A name cut short could be another file's: note nothing instead.
  if (name.size() > kMaxPendingName) return;
  pendingDir = dirFd;
  std::memcpy(pendingName, name.data(), name.size());
  pendingName[name.size()] = '\0';
  pending.store(true);
}

void clearPendingRemoval() { pending.store(false); }

SignalsHeldBack::SignalsHeldBack() : earlier_() {
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &earlier_);
}

SignalsHeldBack::~SignalsHeldBack() {
  ::sigprocmask(SIG_SETMASK, &earlier_, nullptr);
}

}  // namespace vwv
