#include "driver/posix_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vwv {

namespace {

// Writes all of `bytes` to `fd`; returns 0 or the error number.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(std::size_t(n));
  }
  return 0;
}

bool isNullDevice(int fd) {
  struct stat out = {}, null = {};
  return ::fstat(fd, &out) == 0 && S_ISCHR(out.st_mode) &&
         ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         out.st_rdev == null.st_rdev;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa = {}, sb = {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// An existing report that another process holds locked is in use.
bool reportInUse(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}

// Creates a new file in the report's directory for the report to be written
// to. The name is short, so that it fits wherever the report's name fits.
int createTemporary(const std::string& reportName, std::string& tempName) {
  const std::size_t slash = reportName.rfind('/');
  const std::string dir =
      slash == std::string::npos ? "" : reportName.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = dir + ".vwv" + std::to_string(::getpid()) + "_" +
               std::to_string(attempt) + ".tmp";
    const int fd =
        ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

FdByteSource::~FdByteSource() {
  if (owned_) ::close(fd_);
}

std::size_t FdByteSource::read(char* dst, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(fd_, dst, capacity);
    if (n >= 0) return std::size_t(n);
    if (errno != EINTR) throw IoError(IoError::Op::kRead, errno);
  }
}

FdByteSink::FdByteSink(int fd) : fd_(fd), discards_(isNullDevice(fd)) {}

void FdByteSink::write(std::string_view bytes) {
  if (discards_) return;
  if (const int error = writeAll(fd_, bytes))
    throw IoError(IoError::Op::kWrite, error);
}

std::unique_ptr<ByteSource> PosixFileSystem::openLog(const std::string& name) {
  // A NUL would cut the name short and open another file.
  if (name.find('\0') != std::string::npos) return nullptr;
  // Only a regular file can be read twice, once to detect its layout and
  // once to count it; O_NONBLOCK keeps a FIFO from blocking the open.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FdByteSource>(fd);
}

bool PosixFileSystem::replaceReport(const std::string& logName,
                                    const std::string& reportName,
                                    std::string_view report) {
  if (sameFile(logName, reportName) || reportInUse(reportName)) return false;
  std::string tempName;
  const int fd = createTemporary(reportName, tempName);
  if (fd < 0) return false;
  int error = writeAll(fd, report);
  // Some file systems report a full disk only when the data is flushed.
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) {
    ::unlink(tempName.c_str());
    throw IoError(IoError::Op::kWrite, error);
  }
  if (::rename(tempName.c_str(), reportName.c_str()) != 0) {
    ::unlink(tempName.c_str());
    return false;
  }
  return true;
}

}  // namespace vwv
