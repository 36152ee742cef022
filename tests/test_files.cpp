/*
 * Finds files of the source tree and reads files whole, as unchanged bytes.
 */
#include "tests/test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vwv {

std::filesystem::path sourcePath(std::string_view relative) {
  return std::filesystem::path(VWV_SOURCE_DIR) / relative;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string readSourceFile(std::string_view relative) {
  const std::optional<std::string> bytes = readFile(sourcePath(relative));
  // EXPECT_TRUE, since ASSERT_TRUE returns without a value and so cannot stand in a function that
  // returns a string.
  EXPECT_TRUE(bytes.has_value()) << "cannot read " << sourcePath(relative);
  return bytes.value_or("");
}

}  // namespace vwv
