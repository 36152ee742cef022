#ifndef VWV_DRIVER_FAILURE_REPORT_H_
#define VWV_DRIVER_FAILURE_REPORT_H_

#include <string>
#include <vector>

#include "loginput/byte_source.h"

namespace vwv {

// Returns the message for a failed read or write: "Disk Full" for every
// write, a read message from the operating system's error number, or
// "Unknown Run-Time error : NNN" for a number without one.
std::string ioErrorMessage(const IoError& error);

// Returns the console lines that end a run on `error`: where it occurred,
// the message, the function and source position, and an empty line.
std::vector<std::string> failureDiagnostic(const IoError& error);

}  // namespace vwv

#endif  // VWV_DRIVER_FAILURE_REPORT_H_
