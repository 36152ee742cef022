#ifndef VWV_DRIVER_LOG_NAME_H_
#define VWV_DRIVER_LOG_NAME_H_

#include <string>
#include <string_view>

namespace vwv {

// Returns `name` without its last four characters (meant to be a dot and a
// three-letter extension, but not checked); empty for four or fewer.
std::string baseName(std::string_view name);

// Returns what the names of the outputs of the log `name` start with, to be
// followed by ".vwv", ".csv" or ".html": its base name where `outputDir` is
// empty; otherwise `outputDir` and the base name of the log's file name
// without its directory.
std::string outputBase(std::string_view name, std::string_view outputDir);

}  // namespace vwv

#endif  // VWV_DRIVER_LOG_NAME_H_
