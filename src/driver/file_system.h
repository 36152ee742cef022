#ifndef VWV_DRIVER_FILE_SYSTEM_H_
#define VWV_DRIVER_FILE_SYSTEM_H_

#include <memory>
#include <string>
#include <string_view>

#include "loginput/byte_source.h"

namespace vwv {

// The files a run opens: the log, read twice, and the report.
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
};

}  // namespace vwv

#endif  // VWV_DRIVER_FILE_SYSTEM_H_
