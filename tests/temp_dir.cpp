/*
 * Keeps a scratch directory whose files are written and read whole, by name.
 */
#include "tests/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "tests/test_files.h"

namespace vwv {

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
  std::string pattern = (parent / "vwv_test_XXXXXX").string();
  // mkdtemp puts the unique name into the pattern's own buffer, so path_ is taken only afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // A throw here would end the program, so a failed removal is passed over.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Flushing brings out a buffered write's error, which the stream's destructor would swallow.
  if (!out.flush()) throw std::runtime_error("cannot write " + name);
}

std::optional<std::string> TempDir::read(const std::string& name) const {
  return readFile(path_ / name);
}

std::set<std::string> TempDir::names() const {
  std::set<std::string> result;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    result.insert(entry.path().filename().string());
  return result;
}

}  // namespace vwv
