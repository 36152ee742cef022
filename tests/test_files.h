#ifndef VWV_TESTS_TEST_FILES_H_
#define VWV_TESTS_TEST_FILES_H_

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vwv {

// Returns the path of `relative` below the source tree.
std::filesystem::path sourcePath(std::string_view relative);

// Returns the bytes of the file at `path`, or nothing when it cannot be
// opened.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Returns the bytes of the file `relative` below the source tree; the empty
// text, and a failure of the running test, when it cannot be read.
std::string readSourceFile(std::string_view relative);

}  // namespace vwv

#endif  // VWV_TESTS_TEST_FILES_H_
