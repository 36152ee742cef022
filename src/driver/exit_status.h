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

// Returns the more severe of two statuses of runs of logs: 217, then 1,
// then 0.
constexpr int worseStatus(int a, int b) {
  const auto rank = [](int status) {
    return status == kExitIoError ? 2 : status == kExitStopped ? 1 : 0;
  };
  return rank(a) >= rank(b) ? a : b;
}

}  // namespace vwv

#endif  // VWV_DRIVER_EXIT_STATUS_H_
