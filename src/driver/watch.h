#ifndef VWV_DRIVER_WATCH_H_
#define VWV_DRIVER_WATCH_H_

#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/console.h"
#include "driver/run.h"

namespace vwv {

// Runs the logs `names` as runVwv does after its banner, each counted up to
// its complete part (completeLogPart), and then watches them until SIGINT or
// SIGTERM: whenever what is complete of a log changes, that log is counted
// again and its outputs are replaced as a run of the same bytes would
// replace them, and one line on `console` tells of it. The pages of a watch
// reload themselves. Returns 0 once a signal ends the watch; throws IoError
// when a write fails, which ends it.
int watchLogs(const std::vector<std::string>& names, RunIo io,
              const OutputOptions& outputs, Console& console);

}  // namespace vwv

#endif  // VWV_DRIVER_WATCH_H_
