#include "tests/vwv_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace vwv {

VwvOutcome runVwvProcess(const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         rlim_t fileSizeLimit) {
  // Everything the child needs is made before fork().
  std::vector<char*> argv;
  std::string binary = VWV_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copies(args);
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string dir = cwd.string();
  const rlimit limit{fileSizeLimit, fileSizeLimit};

  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0)
    throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDONLY);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(out[1], 1) < 0 ||
        ::dup2(err[1], 2) < 0 || ::chdir(dir.c_str()) != 0 ||
        ::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
        ::signal(SIGXFSZ, SIG_DFL) == SIG_ERR)
      ::_exit(127);
    for (const int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  VwvOutcome outcome;
  // Both pipes at once, so that neither fills while the other is read.
  pollfd pipes[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&outcome.console, &outcome.errors};
  char buffer[1 << 16];
  for (int open = 2; open > 0;) {
    if (::poll(pipes, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      const ssize_t n = ::read(pipes[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, std::size_t(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.maxResidentKb = usage.ru_maxrss;
  return outcome;
}

}  // namespace vwv
