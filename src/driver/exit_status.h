#ifndef VWV_DRIVER_EXIT_STATUS_H_
#define VWV_DRIVER_EXIT_STATUS_H_

namespace vwv {

// The run went through and wrote its report.
inline constexpr int kExitComplete = 0;
// The run stopped early with a message: no log, unknown layout, no report.
inline constexpr int kExitStopped = 1;
// The command line was wrong; nothing was opened or written.
inline constexpr int kExitUsage = 2;
// A read or write failed on a file that was already open.
inline constexpr int kExitIoError = 217;

}  // namespace vwv

#endif  // VWV_DRIVER_EXIT_STATUS_H_
