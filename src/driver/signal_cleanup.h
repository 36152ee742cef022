#ifndef VWV_DRIVER_SIGNAL_CLEANUP_H_
#define VWV_DRIVER_SIGNAL_CLEANUP_H_

#include <signal.h>

#include <cstddef>
#include <string_view>

namespace vwv {

// The longest name that notePendingRemoval takes.
inline constexpr std::size_t kMaxPendingName = 39;

// Makes every signal whose default action ends the process (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals and the
// rest, all but the uncatchable SIGKILL) remove the file of
// notePendingRemoval, if one is noted, and then end the process as the
// signal itself would, so that the caller sees it. A signal that is ignored
// (as nohup and background jobs start a process) or already handled (as by
// a sanitizer's runtime) is left as it is.
void endRunOnSignals();

// Notes the file `name` in the directory `dirFd` as the one to remove on a
// signal, in place of any noted before; a name longer than kMaxPendingName
// is not noted. Call it once this process has made the file, with signals
// held back (SignalsHeldBack) from before it was made, so that no signal
// finds the file there but not noted, nor a name noted that is another's.
void notePendingRemoval(int dirFd, std::string_view name);

// Forgets the noted file, once it is renamed or removed.
void clearPendingRemoval();

// Holds back every signal that can be held back for as long as it lives;
// one that comes meanwhile is delivered when it goes.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t earlier_;
};

}  // namespace vwv

#endif  // VWV_DRIVER_SIGNAL_CLEANUP_H_
