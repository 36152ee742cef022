// Preloaded into the built vwv by a test (LD_PRELOAD): the file system seems
// to have no O_TMPFILE, so that every draft is made under a name, and a
// SIGTERM comes to the process in the middle of each attempt to make a file
// whose name another process has taken, where a signal could come as well.

#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

int openWithin(const char* real, int dir, const char* name, int flags,
               mode_t mode) {
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  const auto open = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, real));
  const int fd = open(dir, name, flags, mode);
  if (fd < 0 && errno == EEXIST && (flags & O_EXCL) != 0) {
    std::raise(SIGTERM);
    errno = EEXIST;
  }
  return fd;
}

mode_t modeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? mode_t(va_arg(arguments, int))
             : 0;
}

}  // namespace

extern "C" int openat(int dir, const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openWithin("openat", dir, name, flags, mode);
}

extern "C" int openat64(int dir, const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = modeOf(flags, arguments);
  va_end(arguments);
  return openWithin("openat64", dir, name, flags, mode);
}
