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

// Where the name of an output comes from, which decides what becomes of a
// file there that is no regular file.
enum class OutputName {
  // Made from the log's name (BASE.vwv, BASE.csv, BASE.html): a symbolic
  // link, a FIFO or a socket there is replaced, neither followed nor opened;
  // a device there is refused.
  kDerived,
  // Named by the user (--csv=FILE): a character device or a FIFO there, or
  // where a link there leads, and the file that standard output or standard
  // error goes to, is written to at its end, as a shell's redirection
  // writes to it; a block device there, or where a link there leads, is
  // refused; anything else is as at a derived name.
  kGiven,
};

// The files a run opens: each log, read once, and its outputs.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens the log `name` for reading, which other readers may share;
  // nullptr when it does not exist, cannot be read, is no regular file (a
  // directory, a FIFO, a device) or is locked by another process to write.
  virtual std::unique_ptr<ByteSource> openLog(const std::string& name) = 0;

  // Puts `report` whole in place as the file `reportName`, replacing any
  // earlier report, whose permission bits it keeps, in one step once every
  // byte is written; the new file has 0666 less the umask where there was no
  // earlier report. Only a regular file is an earlier report; what becomes of
  // anything else there is as `kind` says. Returns false, touching nothing,
  // when the report cannot be created, would replace the log `logName`
  // itself, or a device is at its name. Throws IoError when a write fails;
  // the earlier report is then kept as it was, unless what failed was the
  // flush that makes the replacement durable, after it.
  virtual bool replaceReport(const std::string& logName,
                             const std::string& reportName,
                             std::string_view report, OutputName kind) = 0;

  // Returns the identity of the file `name` names, through symbolic links
  // when `followLinks`, else of a link itself; nothing when there is none.
  virtual std::optional<FileId> fileId(const std::string& name,
                                       bool followLinks) = 0;

  // What prepareDirectory found.
  enum class Directory { kReady, kNotADirectory, kCannotMake, kCannotWrite };

  // Makes `name` a directory when nothing has that name (mode 0777 less the
  // umask; its parent must exist) and returns whether files can be made in
  // it.
  virtual Directory prepareDirectory(const std::string& name) = 0;
};

}  // namespace vwv

#endif  // VWV_DRIVER_FILE_SYSTEM_H_
