#include "driver/log_name.h"

namespace vwv {

std::string baseName(std::string_view name) {
  return std::string(name.substr(0, name.size() > 4 ? name.size() - 4 : 0));
}

std::string reportName(std::string_view name) {
  return baseName(name) + ".vwv";
}

}  // namespace vwv
