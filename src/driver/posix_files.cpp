#include "driver/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <optional>
#include <string>

#include "driver/signal_cleanup.h"

namespace vwv {

namespace {

// Writes all of `bytes` to `fd`; returns 0 or the error number. A
// non-blocking descriptor that is full, such as a console pipe with a slow
// reader, is waited for until it takes more.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(std::size_t(n));
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready = {fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

// Closes a file descriptor when it goes.
class OwnedFd {
 public:
  explicit OwnedFd(int fd = -1) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

bool sameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the file `name` in `dir` for reading when it is a regular file, and
// puts its status in `st`. Anything else at that name, a symbolic link above
// all, is left unopened, so that no link can lead an output to another file
// or to a device, whose open alone may act (a serial port raises its control
// lines). The file may change between the look and the open, so the open
// still follows no link, takes no terminal and waits for no FIFO, and what it
// opened must be what was looked at. Returns -1 when nothing was opened.
int openRegularAt(int dir, const char* name, struct stat& st) {
  if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(st.st_mode))
    return -1;
  const int fd = ::openat(
      dir, name, O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened = {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      !sameInode(opened, st)) {
    ::close(fd);
    return -1;
  }
  st = opened;
  return fd;
}

// Returns true when the file `name` in `dir` is the entry `logName` names or
// the file it leads to: a report there would replace the log.
bool isTheLog(const std::string& logName, int dir, const char* name) {
  struct stat at = {}, log = {};
  if (::fstatat(dir, name, &at, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return (::lstat(logName.c_str(), &log) == 0 && sameInode(at, log)) ||
         (::stat(logName.c_str(), &log) == 0 && sameInode(at, log));
}

// Returns the permission bits a new file gets from the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// How many temporary names a run tries.
constexpr unsigned kAttempts = 100;

// Returns a file name that no other running process of this PID namespace
// makes: ".vwv", the process id (at most 7 digits) and "." with the attempt
// (at most 2 digits). A run in another namespace may have the same id; it
// finds the name taken and tries the next. That is at most 14 characters,
// the least NAME_MAX that POSIX allows, so the name fits wherever the
// report's own name fits.
std::string temporaryName(unsigned attempt) {
  return ".vwv" + std::to_string(::getpid()) + "." + std::to_string(attempt);
}

// Makes a file of a temporary name in `dir` with `make(name)`, which returns
// false with errno set when it fails, and tries the next name while one
// exists. The name is noted for removal on a signal before the file is made.
// Returns the name, or an empty one when no file was made.
template <typename Make>
std::string makeTemporary(int dir, Make make) {
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = temporaryName(attempt);
    notePendingRemoval(dir, name);
    if (make(name.c_str())) return name;
    clearPendingRemoval();
    if (errno != EEXIST) break;
  }
  return {};
}

// Takes a decimal number as std::to_string writes it (no sign, no leading
// zero) from the front of `text`; returns nothing when there is none.
std::optional<unsigned> takeNumber(std::string_view& text) {
  unsigned value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  const std::size_t digits = std::size_t(end - text.data());
  if (error != std::errc() || (digits > 1 && text[0] == '0'))
    return std::nullopt;
  text.remove_prefix(digits);
  return value;
}

// What a temporary name tells of the run that made it.
struct DraftMaker {
  pid_t pid = 0;       // 0 when the name is no temporary name
  bool locks = false;  // the run held the file's lock while it lived
};

// Reads a temporary name as a run makes it (".vwv<pid>.<n>") or as earlier
// versions made it (".vwv<pid>_<n>.tmp"), which took no lock on the file.
DraftMaker draftMaker(std::string_view name) {
  constexpr std::string_view kPrefix = ".vwv";
  if (!name.starts_with(kPrefix)) return {};
  name.remove_prefix(kPrefix.size());
  const std::optional<unsigned> pid = takeNumber(name);
  if (!pid || *pid == 0 || *pid > unsigned(INT_MAX) || name.empty()) return {};
  const bool earlier = name[0] == '_';
  if (!earlier && name[0] != '.') return {};
  name.remove_prefix(1);
  const std::optional<unsigned> attempt = takeNumber(name);
  if (!attempt || *attempt >= kAttempts || name != (earlier ? ".tmp" : ""))
    return {};
  return {pid_t(*pid), !earlier};
}

// Removes from the directory `dir` the temporary files that runs killed by
// SIGKILL left: regular files of this user, of a temporary name, whose lock
// no process holds. A run holds the lock of its file for as long as it
// lives, wherever it runs: its process id, which the name shows for people
// to read, may be another PID namespace's, or another NFS client's. A file of
// an earlier version, which took no lock, goes only when no process here has
// its id. Any failure leaves the rest as it is.
void removeLeftovers(int dir) {
  // A descriptor of its own, so that the scan moves no offset of `dir`.
  const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* const scan = ::fdopendir(fd);
  if (!scan) {
    ::close(fd);
    return;
  }
  while (const dirent* entry = ::readdir(scan)) {
    const DraftMaker maker = draftMaker(entry->d_name);
    if (maker.pid == 0 ||
        (!maker.locks && !(::kill(maker.pid, 0) != 0 && errno == ESRCH)))
      continue;
    struct stat st = {};
    const OwnedFd file(openRegularAt(dir, entry->d_name, st));
    // A shared lock is refused while the run holds its exclusive one, and
    // needs no write access where NFS emulates it by a lock on the server.
    if (file.get() < 0 || st.st_uid != ::geteuid() ||
        ::flock(file.get(), LOCK_SH | LOCK_NB) != 0)
      continue;
    // Only while the name still leads to the file whose lock is held.
    struct stat now = {};
    if (::fstatat(dir, entry->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameInode(now, st))
      ::unlinkat(dir, entry->d_name, 0);
  }
  ::closedir(scan);
}

// The new file that a report is written to before it takes the report's
// name in the directory `dir`. Where the file system allows, it has no name
// (O_TMPFILE), so that a run killed while writing it leaves nothing behind;
// elsewhere it is a named temporary file. It is made readable by its owner
// alone and locked as soon as it is made, so that no one else reads it and
// no other run's cleanup removes it while it is written. Gone when the
// draft goes, unless put in place.
class Draft {
 public:
  Draft(int dir, bool unnamed) : dir_(dir) {
    if (unnamed) {
      fd_ = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
      if (fd_ >= 0) {
        procPath_ = "/proc/self/fd/" + std::to_string(fd_);
        struct stat st = {};
        if (::stat(procPath_.c_str(), &st) == 0 &&
            ::flock(fd_, LOCK_EX | LOCK_NB) == 0)
          return;
        ::close(fd_);  // without /proc it could never be named
        fd_ = -1;
        procPath_.clear();
      } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return;  // a real failure, not a file system without O_TMPFILE
      }
    }
    name_ = makeTemporary(dir, [this](const char* name) {
      fd_ = ::openat(dir_, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      return fd_ >= 0 && lockMadeFile(name);
    });
  }
  ~Draft() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) {
      ::unlinkat(dir_, name_.c_str(), 0);
      clearPendingRemoval();
    }
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;

  // Returns the descriptor to write to; negative when it could not be made.
  int fd() const { return fd_; }

  // Gives the written draft the name `reportName` in one step, replacing the
  // file of that name if `replaces`. Returns false when it cannot.
  bool putInPlace(const std::string& reportName, bool replaces) {
    if (name_.empty()) {
      // No report to replace: the unnamed file takes the name at once.
      if (!replaces && link(reportName.c_str())) return true;
      // Otherwise it needs a name of its own to be renamed from.
      name_ =
          makeTemporary(dir_, [this](const char* name) { return link(name); });
      if (name_.empty()) return false;
    }
    if (::renameat(dir_, name_.c_str(), dir_, reportName.c_str()) != 0)
      return false;
    name_.clear();
    clearPendingRemoval();
    return true;
  }

 private:
  bool link(const char* name) const {
    return ::linkat(AT_FDCWD, procPath_.c_str(), dir_, name,
                    AT_SYMLINK_FOLLOW) == 0;
  }

  // Locks the file just made as `name`. Another run's cleanup may have
  // taken it for a leftover before the lock: then the name is given up, and
  // errno says to try the next one.
  bool lockMadeFile(const char* name) {
    struct stat made = {}, named = {};
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd_, &made) == 0 &&
        ::fstatat(dir_, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameInode(made, named))
      return true;
    ::close(fd_);
    fd_ = -1;
    errno = EEXIST;
    return false;
  }

  int dir_;
  int fd_ = -1;
  std::string procPath_;  // the unnamed file's path in /proc
  std::string name_;      // the named file's name, until put in place
};

}  // namespace

FdByteSource::~FdByteSource() {
  if (owned_) ::close(fd_);
}

std::size_t FdByteSource::read(char* dst, std::size_t capacity) {
  for (;;) {
    const ssize_t n = ::read(fd_, dst, capacity);
    if (n >= 0) return std::size_t(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A non-blocking descriptor, such as a standard input that another
      // program left so, is waited for until it has bytes.
      pollfd ready = {fd_, POLLIN, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR)
        throw IoError(IoError::Op::kRead, errno);
    } else if (errno != EINTR) {
      throw IoError(IoError::Op::kRead, errno);
    }
  }
}

void FdByteSink::write(std::string_view bytes) {
  if (const int error = writeAll(fd_, bytes))
    throw IoError(IoError::Op::kWrite, error);
}

std::unique_ptr<ByteSource> PosixFileSystem::openLog(const std::string& name) {
  // A NUL would cut the name short and open another file.
  if (name.find('\0') != std::string::npos) return nullptr;
  // Only a regular file can be read twice, once to detect its layout and
  // once to count it; O_NONBLOCK keeps a FIFO from blocking the open. The
  // lock is shared, so that runs read one log together, and refused while a
  // logging program holds the log's exclusive lock to write it.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st = {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FdByteSource>(fd);
}

bool PosixFileSystem::replaceReport(const std::string& logName,
                                    const std::string& reportName,
                                    std::string_view report) {
  // Every file is made relative to the report's directory, so that no path
  // used here is longer than the report's own.
  const std::size_t slash = reportName.rfind('/');
  const bool here = slash == std::string::npos;
  const std::string dirName = here ? "." : reportName.substr(0, slash + 1);
  const std::string fileName = here ? reportName : reportName.substr(slash + 1);
  const OwnedFd dir(
      ::open(dirName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || isTheLog(logName, dir.get(), fileName.c_str()))
    return false;
  // Only a regular file is an earlier report. Its lock held by another
  // process means that it is in use. Held open, it is also freed only when
  // `earlierReport` goes, not inside the rename that replaces it, which is
  // then quick. Anything else at the name is replaced as it is, unfollowed.
  struct stat earlier = {};
  const OwnedFd earlierReport(
      openRegularAt(dir.get(), fileName.c_str(), earlier));
  const bool replaces = earlierReport.get() >= 0;
  if (replaces && ::flock(earlierReport.get(), LOCK_EX | LOCK_NB) != 0)
    return false;
  removeLeftovers(dir.get());
  Draft draft(dir.get(), unnamedDrafts_);
  if (draft.fd() < 0) return false;
  int error = writeAll(draft.fd(), report);
  // Some file systems report a full disk only when the data is flushed.
  if (!error && ::fsync(draft.fd()) != 0) error = errno;
  if (error) throw IoError(IoError::Op::kWrite, error);
  // Only now, whole, may the draft be readable by others: a replaced report
  // keeps its permission bits, a new one has 0666 less the umask.
  if (::fchmod(draft.fd(), replaces ? earlier.st_mode & 0777 : newFileMode()) !=
      0)
    return false;
  if (!draft.putInPlace(fileName, replaces)) return false;
  // Until the directory is flushed, a power loss can undo the rename. EINVAL
  // is a file system that cannot flush a directory.
  if (::fsync(dir.get()) != 0 && errno != EINVAL)
    throw IoError(IoError::Op::kWrite, errno);
  return true;
}

std::optional<FileId> PosixFileSystem::fileId(const std::string& name,
                                              bool followLinks) {
  struct stat st = {};
  if (name.find('\0') != std::string::npos ||
      (followLinks ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) !=
          0)
    return std::nullopt;
  return FileId{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

bool PosixFileSystem::canWriteInto(const std::string& name) {
  struct stat st = {};
  return name.find('\0') == std::string::npos &&
         ::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         ::faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace vwv
