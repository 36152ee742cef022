/*
 * Derives output names from a log's name purely as text, without touching the disk.
 */
#include "driver/log_name.h"

namespace vwv {

std::string baseName(std::string_view name) {
  // Sizes are unsigned: for "abc", 3 - 4 would wrap and keep the whole name.
  return std::string(name.substr(0, name.size() > 4 ? name.size() - 4 : 0));
}

std::string outputBase(std::string_view name, std::string_view outputDir) {
  if (outputDir.empty()) return baseName(name);
  const std::size_t slash = name.rfind('/');
  const std::string_view file =
      slash == std::string_view::npos ? name : name.substr(slash + 1);
  std::string base(outputDir);
  if (!base.ends_with('/')) base.push_back('/');
  return base + baseName(file);
}

}  // namespace vwv
