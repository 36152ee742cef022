#include "driver/posix_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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

bool isDevice(const struct stat& st) {
  return S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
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

// Returns true when a file named by the user is one to write to as it is:
// a character device, a FIFO, or the file that standard output or standard
// error goes to, as /dev/stdout leads to where the shell sent the console.
bool takesBytesAsTheyCome(const struct stat& st) {
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) return true;
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat streamStatus = {};
    if (S_ISREG(st.st_mode) && ::fstat(stream, &streamStatus) == 0 &&
        sameInode(streamStatus, st))
      return true;
  }
  return false;
}

// Opens for writing at its end the file that `name` in `dir` is or leads
// to, as a shell's redirection does (a FIFO's open waits for its reader).
// Returns -1, having written nothing, when it is no longer one that
// takesBytesAsTheyCome by the time it is opened, or cannot be opened.
int openStreamAt(int dir, const char* name) {
  const int fd =
      ::openat(dir, name, O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
  struct stat st = {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !takesBytesAsTheyCome(st))) {
    ::close(fd);
    return -1;
  }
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

// How many first names of a named draft a run tries.
constexpr unsigned kAttempts = 100;

// Returns the name a draft of the inode `inode` takes: ".vwv", the process
// id, "." and the inode number. A file of such a name is one of this tool's
// drafts only while it is that inode: a file that a user made or named so,
// such as a CSV of --csv=.vwv12.3, is another inode than its name says.
std::string draftName(ino_t inode) {
  return ".vwv" + std::to_string(::getpid()) + "." + std::to_string(inode);
}

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Returns the inode number, as its digits, that a name of draftName's
// shape ends in; nothing for a name of any other shape.
std::optional<std::string_view> draftNameInode(std::string_view name) {
  constexpr std::string_view kPrefix = ".vwv";
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || !allDigits(name.substr(0, dot)) ||
      !allDigits(name.substr(dot + 1)))
    return std::nullopt;
  return name.substr(dot + 1);
}

// Removes from the directory `dir` the drafts that runs killed by SIGKILL
// left: regular files of this user whose name is the draft name of their own
// inode, and whose lock no process holds. A run holds the lock of its draft
// from before the draft takes that name for as long as it lives, wherever it
// runs: its process id, which the name shows for people to read, may be
// another PID namespace's, or another NFS client's. Any failure leaves the
// rest as it is.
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
    const std::optional<std::string_view> inode = draftNameInode(entry->d_name);
    if (!inode) continue;
    struct stat st = {};
    const OwnedFd file(openRegularAt(dir, entry->d_name, st));
    // A shared lock is refused while the run holds its exclusive one, and
    // needs no write access where NFS emulates it by a lock on the server.
    if (file.get() < 0 || st.st_uid != ::geteuid() ||
        *inode != std::to_string(st.st_ino) ||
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
// elsewhere it has its draft name (draftName). It is made readable by its
// owner alone and locked as soon as it is made, before it has that name, so
// that no one else reads it and no other run's cleanup removes it while it
// is written. Gone when the draft goes, unless put in place.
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
    makeNamed();
  }
  ~Draft() {
    // Forgotten before the inode can go, so that no signal removes another
    // file that takes the name.
    if (!name_.empty()) {
      ::unlinkat(dir_, name_.c_str(), 0);
      clearPendingRemoval();
    }
    if (fd_ >= 0) ::close(fd_);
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
      const SignalsHeldBack held;
      if (!takeDraftName([this](const char* name) { return link(name); }))
        return false;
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

  // Makes the draft where it cannot be unnamed: first under a name that no
  // other process of this PID namespace makes (".vwv<pid>-<n>", the next
  // one while another namespace's run has it), then, locked, under its draft
  // name. A SIGKILL between the two leaves an empty file of the first name,
  // which no run takes for a draft.
  void makeNamed() {
    const SignalsHeldBack held;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
      const std::string first =
          ".vwv" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      fd_ = ::openat(dir_, first.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd_ < 0 && errno == EEXIST) continue;
      if (fd_ >= 0 && !takeDraftName([this, &first](const char* name) {
            return ::flock(fd_, LOCK_EX | LOCK_NB) == 0 &&
                   renameUnlessTaken(first.c_str(), name);
          })) {
        ::unlinkat(dir_, first.c_str(), 0);
        ::close(fd_);
        fd_ = -1;
      }
      return;
    }
  }

  // Renames `from` to `to` unless a file has that name.
  bool renameUnlessTaken(const char* from, const char* to) const {
    struct stat st = {};
    return ::fstatat(dir_, to, &st, AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT && ::renameat(dir_, from, dir_, to) == 0;
  }

  // Gives the draft its draft name with `make(name)`, which returns false
  // when it fails, and notes that name for removal on a signal. Called with
  // signals held back, so that a signal finds the file either without the
  // name or with it noted.
  template <typename Make>
  bool takeDraftName(Make make) {
    struct stat st = {};
    if (::fstat(fd_, &st) != 0) return false;
    std::string name = draftName(st.st_ino);
    if (!make(name.c_str())) return false;
    notePendingRemoval(dir_, name);
    name_ = std::move(name);
    return true;
  }

  int dir_;
  int fd_ = -1;
  std::string procPath_;  // the unnamed file's path in /proc
  std::string name_;      // the draft name, until put in place
};

// Takes the exclusive lock of `fd`, waiting up to `wait` while another
// process holds it; false when it is held still, or cannot be taken.
bool lockWithin(int fd, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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
  // Only a regular file is read as a log: a FIFO or a device may never end;
  // O_NONBLOCK keeps a FIFO from blocking the open. The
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
                                    std::string_view report, OutputName kind) {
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
  struct stat entry = {}, target = {};
  const bool exists =
      ::fstatat(dir.get(), fileName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
  const bool given = kind == OutputName::kGiven && exists &&
                     ::fstatat(dir.get(), fileName.c_str(), &target, 0) == 0;
  // The user's own device, FIFO or console file, such as /dev/stdout, takes
  // the bytes as they come.
  if (given && takesBytesAsTheyCome(target)) {
    const OwnedFd stream(openStreamAt(dir.get(), fileName.c_str()));
    if (stream.get() < 0) return false;
    if (const int error = writeAll(stream.get(), report))
      throw IoError(IoError::Op::kWrite, error);
    return true;
  }
  // A device is never replaced, nor one that the user's link leads to.
  if ((exists && isDevice(entry)) || (given && isDevice(target))) return false;
  // Only a regular file is an earlier report. Its lock held by another
  // process means that it is in use, as by another run that replaces it:
  // the run waits its turn. Held open, it is also freed only when
  // `earlierReport` goes, not inside the rename that replaces it, which is
  // then quick. One that cannot be read, such as of mode 0200, is replaced
  // all the same. Anything else at the name is replaced as it is, unfollowed.
  const bool replaces = exists && S_ISREG(entry.st_mode);
  struct stat opened = {};
  const OwnedFd earlierReport(
      replaces ? openRegularAt(dir.get(), fileName.c_str(), opened) : -1);
  if (earlierReport.get() >= 0 && !lockWithin(earlierReport.get(), lockWait_))
    return false;
  const struct stat& earlier = earlierReport.get() >= 0 ? opened : entry;
  // Once for each directory of the run, which may hold many files.
  struct stat dirStatus = {};
  if (::fstat(dir.get(), &dirStatus) == 0 &&
      swept_
          .insert({std::uint64_t(dirStatus.st_dev),
                   std::uint64_t(dirStatus.st_ino)})
          .second)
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

FileSystem::Directory PosixFileSystem::prepareDirectory(
    const std::string& name) {
  if (name.find('\0') != std::string::npos) return Directory::kCannotMake;
  struct stat st = {};
  if (::stat(name.c_str(), &st) != 0) {
    // Another run may make it at the same time.
    if (errno != ENOENT ||
        (::mkdir(name.c_str(), 0777) != 0 && errno != EEXIST) ||
        ::stat(name.c_str(), &st) != 0)
      return Directory::kCannotMake;
  }
  if (!S_ISDIR(st.st_mode)) return Directory::kNotADirectory;
  return ::faccessat(AT_FDCWD, name.c_str(), W_OK | X_OK, AT_EACCESS) == 0
             ? Directory::kReady
             : Directory::kCannotWrite;
}

}  // namespace vwv
