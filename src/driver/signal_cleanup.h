#ifndef VWV_DRIVER_SIGNAL_CLEANUP_H_
#define VWV_DRIVER_SIGNAL_CLEANUP_H_

#include <cstddef>
#include <string_view>

namespace vwv {

// The longest name that notePendingRemoval takes.
inline constexpr std::size_t kMaxPendingName = 31;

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
// is not noted. Call it before the file is made, so that no moment exists
// when the file is there but not noted.
void notePendingRemoval(int dirFd, std::string_view name);

// Forgets the noted file, once it is renamed or removed.
void clearPendingRemoval();

}  // namespace vwv

#endif  // VWV_DRIVER_SIGNAL_CLEANUP_H_
