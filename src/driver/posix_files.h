#ifndef VWV_DRIVER_POSIX_FILES_H_
#define VWV_DRIVER_POSIX_FILES_H_

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "driver/byte_sink.h"
#include "driver/file_system.h"
#include "loginput/byte_source.h"

namespace vwv {

// Reads a file descriptor with read(2); closes it when `owned`.
class FdByteSource : public ByteSource {
 public:
  explicit FdByteSource(int fd, bool owned = true) : fd_(fd), owned_(owned) {}
  ~FdByteSource() override;
  FdByteSource(const FdByteSource&) = delete;
  FdByteSource& operator=(const FdByteSource&) = delete;

  std::size_t read(char* dst, std::size_t capacity) override;

 private:
  int fd_;
  bool owned_;
};

// Writes to a file descriptor with write(2), all bytes of each call at once.
class FdByteSink : public ByteSink {
 public:
  explicit FdByteSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
};

// The files of a run on a POSIX system, taken with advisory locks: shared
// for the log, exclusive for the earlier report. A report is written to a
// new file in its directory, unnamed (O_TMPFILE) where the file system
// allows it, flushed, and renamed over the report. The drafts that killed
// runs left in a directory are removed when the first report of the run is
// written there.
class PosixFileSystem : public FileSystem {
 public:
  // How long a run waits for an earlier output that another process holds
  // locked, as another run does while it replaces the file.
  static constexpr std::chrono::milliseconds kLockWait{10'000};

  // With `unnamedDrafts` false, a report is always written to a named
  // temporary file first, as on a file system without O_TMPFILE. An earlier
  // output that stays locked for `lockWait` is not replaced.
  explicit PosixFileSystem(bool unnamedDrafts = true,
                           std::chrono::milliseconds lockWait = kLockWait)
      : unnamedDrafts_(unnamedDrafts), lockWait_(lockWait) {}

  std::unique_ptr<ByteSource> openLog(const std::string& name) override;
  bool replaceReport(const std::string& logName, const std::string& reportName,
                     std::string_view report, OutputName kind) override;
  std::optional<FileId> fileId(const std::string& name,
                               bool followLinks) override;
  Directory prepareDirectory(const std::string& name) override;

 private:
  bool unnamedDrafts_;
  std::chrono::milliseconds lockWait_;
  std::set<FileId> swept_;  // the directories cleared of leftovers
};

}  // namespace vwv

#endif  // VWV_DRIVER_POSIX_FILES_H_
