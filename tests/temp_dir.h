#ifndef VWV_TESTS_TEMP_DIR_H_
#define VWV_TESTS_TEMP_DIR_H_

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vwv {

// A fresh directory for one test, removed with everything in it at the end.
class TempDir {
 public:
  // Makes it in the system's temporary directory, or in `parent`.
  TempDir();
  explicit TempDir(const std::filesystem::path& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` as the file `name` in the directory.
  void write(const std::string& name, std::string_view bytes) const;
  // Returns the bytes of the file `name`, or nothing when it does not exist.
  std::optional<std::string> read(const std::string& name) const;
  // Returns the names of the files in the directory.
  std::set<std::string> names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace vwv

#endif  // VWV_TESTS_TEMP_DIR_H_
