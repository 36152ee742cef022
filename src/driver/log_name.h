#ifndef VWV_DRIVER_LOG_NAME_H_
#define VWV_DRIVER_LOG_NAME_H_

#include <string>
#include <string_view>

namespace vwv {

// Returns `name` without its last four characters (meant to be a dot and a
// three-letter extension, but not checked); empty for four or fewer.
std::string baseName(std::string_view name);

// Returns the name of the report for the log `name`: its base name + ".vwv".
std::string reportName(std::string_view name);

}  // namespace vwv

#endif  // VWV_DRIVER_LOG_NAME_H_
