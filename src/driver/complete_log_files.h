#ifndef VWV_DRIVER_COMPLETE_LOG_FILES_H_
#define VWV_DRIVER_COMPLETE_LOG_FILES_H_

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "driver/file_system.h"

namespace vwv {

// The files of a watch: each log is read whole from `files` when it is
// opened and served only up to its complete part (completeLogPart), so that
// a line or a record that a logger is still writing waits for a later count;
// the outputs are `files`'s own. What was served of each log is kept, to
// tell whether a change of the file changed what is counted.
class CompleteLogFiles : public FileSystem {
 public:
  explicit CompleteLogFiles(FileSystem& files) : files_(files) {}

  // Reads the log `name` now, for the next openLog of that name to serve,
  // and returns true when what it serves will differ from what the last one
  // served: another complete part, or a log that can be opened now and could
  // not then, or the other way round. Throws IoError when a read fails.
  bool changed(const std::string& name);

  std::unique_ptr<ByteSource> openLog(const std::string& name) override;
  bool replaceReport(const std::string& logName, const std::string& reportName,
                     std::string_view report, OutputName kind) override {
    return files_.replaceReport(logName, reportName, report, kind);
  }
  std::optional<FileId> fileId(const std::string& name,
                               bool followLinks) override {
    return files_.fileId(name, followLinks);
  }
  Directory prepareDirectory(const std::string& name) override {
    return files_.prepareDirectory(name);
  }

 private:
  // Returns the complete part of the log `name` now; nothing when it cannot
  // be opened.
  std::optional<std::string> readCompletePart(const std::string& name);

  FileSystem& files_;
  // Of each log: what the last openLog served, and what changed read since.
  std::map<std::string, std::optional<std::string>> served_;
  std::map<std::string, std::optional<std::string>> read_;
};

}  // namespace vwv

#endif  // VWV_DRIVER_COMPLETE_LOG_FILES_H_
