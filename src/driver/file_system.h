#ifndef VWV_DRIVER_FILE_SYSTEM_H_
#define VWV_DRIVER_FILE_SYSTEM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "loginput/byte_source.h"

namespace vwv {

// What tells one file from another, whatever its names.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator<(const FileId& other) const {
    return std::tie(device, inode) < std::tie(other.device, other.inode);
  }
};

// The files a run opens: each log, read twice, and its outputs.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens the log `name` for reading, which other readers may share;
  // nullptr when it does not exist, cannot be read, is no regular file (a
  // directory, a FIFO, a device) or is locked by another process to write.
  virtual std::unique_ptr<ByteSource> openLog(const std::string& name) = 0;

  // Puts `report` whole in place as the file `reportName`, replacing any
  // earlier report, whose permission bits it keeps, in one step once every
  // byte is written. Only a regular file is an earlier report: a symbolic
  // link or a FIFO at that name is replaced, neither followed nor opened,
  // and the new file has 0666 less the umask. Returns false, touching nothing,
  // when the report cannot be created or would replace the log `logName`
  // itself. Throws IoError when a write fails; the earlier report is then kept
  // as it was, unless what failed was the flush that makes the replacement
  // durable, after it.
  virtual bool replaceReport(const std::string& logName,
                             const std::string& reportName,
                             std::string_view report) = 0;

  // Returns the identity of the file `name` names, through symbolic links
  // when `followLinks`, else of a link itself; nothing when there is none.
  virtual std::optional<FileId> fileId(const std::string& name,
                                       bool followLinks) = 0;

  // Returns true when `name` is a directory in which files can be made.
  virtual bool canWriteInto(const std::string& name) = 0;
};

}  // namespace vwv

#endif  // VWV_DRIVER_FILE_SYSTEM_H_
