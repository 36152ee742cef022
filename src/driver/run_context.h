#ifndef VWV_DRIVER_RUN_CONTEXT_H_
#define VWV_DRIVER_RUN_CONTEXT_H_

#include <optional>
#include <string>

#include "loginput/column_layout.h"
#include "loginput/log_kind.h"
#include "tally/tally.h"

namespace vwv {

// The state of one run, filled step by step.
struct RunContext {
  std::string logName;  // exactly as the user gave it
  std::string reportName;
  LogDetection detection;
  std::optional<ColumnLayout> layout;
  Tally tally;
};

}  // namespace vwv

#endif  // VWV_DRIVER_RUN_CONTEXT_H_
