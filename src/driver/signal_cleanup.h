#ifndef VWV_DRIVER_SIGNAL_CLEANUP_H_
#define VWV_DRIVER_SIGNAL_CLEANUP_H_

#include <cstddef>
#include <string_view>

namespace vwv {

// The longest name that notePendingRemoval takes.
inline constexpr std::size_t kMaxPendingName = 31;

// Makes SIGINT, SIGTERM and SIGHUP remove the file of notePendingRemoval, if
// one is noted, and then end the process as the signal itself would, so that
// the caller sees it. A signal that the process was started with ignored (as
// nohup and background jobs do) stays ignored.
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
