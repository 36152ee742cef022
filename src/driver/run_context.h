#ifndef VWV_DRIVER_RUN_CONTEXT_H_
#define VWV_DRIVER_RUN_CONTEXT_H_

#include <set>
#include <string>

#include "driver/file_system.h"
#include "driver/output_claims.h"
#include "loginput/log_detection.h"
#include "loginput/log_facts.h"
#include "tally/tally.h"

namespace vwv {

// The state of the run of one log, filled step by step.
struct RunContext {
  std::string logName;     // exactly as the user gave it
  std::string outputBase;  // the outputs' names without their extension
  std::string reportName;
  LogDetection detection;
  Tally tally;
  LogFacts facts;           // for the CSV
  std::string csvRows;      // its rows of the run's one CSV file
  std::string watchUpdate;  // of a watch: the time its page shows
};

// What the logs of one run share.
struct RunOfLogs {
  bool severalLogs = false;
  std::set<FileId> logs;  // every log of the run that exists
  OutputClaims outputs;   // the outputs of the run so far, and whose they are
};

}  // namespace vwv

#endif  // VWV_DRIVER_RUN_CONTEXT_H_
