#ifndef VWV_DRIVER_MEMORY_FILE_SYSTEM_H_
#define VWV_DRIVER_MEMORY_FILE_SYSTEM_H_

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "driver/byte_sink.h"
#include "driver/file_system.h"
#include "loginput/memory_byte_source.h"

namespace vwv {

// Collects console bytes in memory.
class StringByteSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Files held in memory, for running the whole tool without a disk. A log
// can be made to fail at a chosen byte, and report writes to fail.
class MemoryFileSystem : public FileSystem {
 public:
  std::unique_ptr<ByteSource> openLog(const std::string& name) override {
    ++opens;
    const auto file = files.find(name);
    if (file == files.end() || locked.count(name)) return nullptr;
    return std::make_unique<MemoryByteSource>(file->second, readChunk,
                                              failReadAt);
  }

  bool replaceReport(const std::string& logName, const std::string& reportName,
                     std::string_view report, OutputName) override {
    if (logName == reportName || locked.count(reportName)) return false;
    if (failWrites) throw IoError(IoError::Op::kWrite, ENOSPC);
    files[reportName] = std::string(report);
    return true;
  }

  std::optional<FileId> fileId(const std::string& name, bool) override {
    const auto file = files.find(name);
    if (file == files.end()) return std::nullopt;
    return FileId{0, std::hash<std::string>{}(name)};
  }

  Directory prepareDirectory(const std::string& name) override {
    if (files.count(name) != 0) return Directory::kNotADirectory;
    return directories.count(name) != 0 ? Directory::kReady
                                        : Directory::kCannotMake;
  }

  std::map<std::string, std::string> files;
  std::set<std::string> directories;  // those files can be made in
  std::set<std::string> locked;
  std::size_t readChunk = std::size_t(-1);
  std::size_t failReadAt = MemoryByteSource::kNever;
  bool failWrites = false;
  int opens = 0;
};

}  // namespace vwv

#endif  // VWV_DRIVER_MEMORY_FILE_SYSTEM_H_
