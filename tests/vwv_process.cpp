/*
 * Starts programs in child processes, feeds and watches them through pipes, and reports their
 * output and how they ended. Both ways in share setUpChild and the `started` pipe, whose closing
 * tells the parent that the child is ready. runVwvProcess builds a command line and hands it to
 * runChildProcess, which blocks until the child has closed its output pipes and been waited for.
 * RunningVwv returns as soon as the child is set up and gathers output in buffers that nextLine
 * takes lines from and end() empties. Output is drained before the wait, since a child blocked on
 * a full pipe would never end.
 */
#include "tests/vwv_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace vwv {

namespace {

using Clock = std::chrono::steady_clock;

// Sets up the child's standard streams, limits and signals, then tells the
// parent through `started` that it may start the clock. Returns false when
// any of it fails.
bool setUpChild(const ProcessSetup& setup, int input, int console, int errors,
                int started, const std::string& dir) {
  const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
  // A signal that dumps core must leave no core file among the outputs.
  const rlimit noCore{0, 0};
  // A negative `input` means that no pipe was made; /dev/null gives the child an immediate end of
  // file.
  if (input < 0) input = ::open("/dev/null", O_RDONLY);
  if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(console, 1) < 0 ||
      ::dup2(errors, 2) < 0 || ::chdir(dir.c_str()) != 0 ||
      ::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
      ::setrlimit(RLIMIT_CORE, &noCore) != 0)
    return false;
  // Whatever the test runner was started with, the child starts with the
  // signals the test asks for.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Ignored signals stay ignored across exec, so each is put back to its default here. SIGKILL and
  // SIGSTOP are left out because their action cannot be changed.
  for (int signal = 1; signal < NSIG; ++signal) {
    // The C library keeps the signals below SIGRTMIN for itself.
    if (signal >= 32 && signal < SIGRTMIN) continue;
    if (signal != SIGKILL && signal != SIGSTOP) ::signal(signal, SIG_DFL);
  }
  // This has to follow the loop above, which would otherwise undo it.
  for (const int signal : setup.ignoredSignals) ::signal(signal, SIG_IGN);
  ::close(started);
  return true;
}

// Reads the pipes `fds` (standard output, or -1, and standard error) to
// their ends into `texts`, both at once so that neither fills while the
// other is read, as `setup` says; sends the signal to `pid` when its time
// has come.
void readPipes(const int (&fds)[2], std::string* const (&texts)[2], pid_t pid,
               const ProcessSetup& setup, Clock::time_point start) {
  // ppoll passes over an entry with a negative descriptor, so a missing or finished pipe needs no
  // case of its own.
  pollfd pipes[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
  int open = (fds[0] >= 0) + (fds[1] >= 0);
  // With no signal to send, it counts as sent already, and ppoll then waits without a limit.
  bool signalled = setup.signal == 0;
  char buffer[1 << 16];
  const bool slow = setup.readPause.count() > 0;
  while (open > 0) {
    timespec timeout{0, 0};
    if (!signalled) {
      const auto left = start + setup.signalAfter - Clock::now();
      if (left <= Clock::duration::zero()) {
        ::kill(pid, setup.signal);
        signalled = true;
        continue;
      }
      // The time left is worked out anew on each pass, as output may wake ppoll early. With
      // 1500000 microseconds left, ns is 1500000000 and the timeout becomes 1 s and 500000000 ns.
      const auto ns =
          std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      timeout = {ns / 1000000000, ns % 1000000000};
    }
    const int ready =
        ::ppoll(pipes, 2, signalled ? nullptr : &timeout, nullptr);
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    // A timeout or an interruption goes back to the top, where a signal that is due gets sent.
    if (ready <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // Any event counts, not just POLLIN: a closed write end may show as POLLHUP alone, and the
      // read then returns 0.
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      const ssize_t n =
          ::read(pipes[i].fd, buffer, slow && i == 0 ? 512 : sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, std::size_t(n));
        if (slow && i == 0) std::this_thread::sleep_for(setup.readPause);
      } else if (n == 0 || errno != EINTR) {
        ::close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

VwvOutcome runChildProcess(const std::function<int()>& child,
                           const std::filesystem::path& cwd,
                           const ProcessSetup& setup) {
  const std::string dir = cwd.string();
  // Close-on-exec, so that no child of a test that starts several at once
  // keeps another's pipes open.
  int in[2] = {-1, -1};
  int out[2] = {-1, -1};
  int err[2];
  int started[2];
  // A non-blocking input gets a pipe even with no bytes to send; the child then finds it open but
  // empty until `inputAfter` has passed.
  const bool piped = setup.nonBlockingInput || !setup.input.empty();
  if ((piped && ::pipe2(in, O_CLOEXEC) != 0) ||
      (setup.consoleFd < 0 && ::pipe2(out, O_CLOEXEC) != 0) ||
      ::pipe2(err, O_CLOEXEC) != 0 || ::pipe2(started, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  // The size is set on the pipe and O_NONBLOCK on its open file description, so both still hold
  // after the child's dup2. This needs the pipe: with `consoleFd` given, out[1] is -1 and the call
  // throws.
  if (setup.nonBlockingConsole &&
      (::fcntl(out[1], F_SETPIPE_SZ, 4096) < 0 ||
       ::fcntl(out[1], F_SETFL, ::fcntl(out[1], F_GETFL) | O_NONBLOCK) != 0))
    throw std::runtime_error("cannot make the console non-blocking");
  if (setup.nonBlockingInput &&
      ::fcntl(in[0], F_SETFL, ::fcntl(in[0], F_GETFL) | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot make the input non-blocking");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(started[0]);
    const int console = setup.consoleFd >= 0 ? setup.consoleFd : out[1];
    if (!setUpChild(setup, in[0], console, err[1], started[1], dir))
      ::_exit(127);
    // `child` may run without an exec, so close-on-exec is not enough here. If the child kept
    // in[1], it would never see the end of its own input.
    for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) ::close(fd);
    }
    ::_exit(child());
  }
  ::close(started[1]);
  char ignored;
  // No byte is ever sent: the read returns 0 once the child closes its end, or exits because its
  // setup failed.
  while (::read(started[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  ::close(started[0]);
  // Taken after the child's setup, so that `signalAfter` and `inputAfter` do not include the time
  // for fork and setup.
  const Clock::time_point start = Clock::now();
  std::thread typist;
  if (piped) {
    ::close(in[0]);
    // Input goes from a thread of its own, since a write to a full pipe blocks while the output
    // must still be read.
    typist = std::thread([&setup, start, fd = in[1]] {
      // A child that ends first makes the write fail, not the test.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      std::this_thread::sleep_until(start + setup.inputAfter);
      std::string_view left = setup.input;
      while (!left.empty()) {
        const ssize_t n = ::write(fd, left.data(), left.size());
        if (n < 0 && errno != EINTR) break;
        if (n > 0) left.remove_prefix(std::size_t(n));
      }
      ::close(fd);
    });
  }

  VwvOutcome outcome;
  // While the parent holds a write end, the pipe never reports its end and readPipes would not
  // return.
  if (out[1] >= 0) ::close(out[1]);
  ::close(err[1]);
  readPipes({out[0], err[0]}, {&outcome.console, &outcome.errors}, pid, setup,
            start);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::runtime_error("wait4 failed");
  }
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.maxResidentKb = usage.ru_maxrss;
  // The thread sleeps until `inputAfter` even if the child has already ended, so this join can
  // last that long.
  if (typist.joinable()) typist.join();
  return outcome;
}

// The command line of the built vwv with `args`, after `wrapper`.
struct VwvCommand {
  VwvCommand(const std::vector<std::string>& wrapper,
             const std::vector<std::string>& args)
      : words(wrapper) {
    words.emplace_back(VWV_BINARY);
    words.insert(words.end(), args.begin(), args.end());
    // Pointers are taken only once `words` is complete, because growing the vector could move the
    // strings. A wrapper {"/bin/sh"} with args {"c.log"} gives /bin/sh, the vwv binary, c.log and
    // the closing null.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
  }
  // Returns only when execv fails; 127 then becomes the child's exit status. execv does not search
  // PATH, so the first word must be a path.
  int exec() {
    ::execv(argv[0], argv.data());
    return 127;
  }
  std::vector<std::string> words;
  std::vector<char*> argv;
};

VwvOutcome runVwvProcess(const std::vector<std::string>& args,
                         const std::filesystem::path& cwd,
                         const ProcessSetup& setup) {
  // Everything the child needs is made before fork().
  VwvCommand command(setup.wrapper, args);
  return runChildProcess([&command] { return command.exec(); }, cwd, setup);
}

RunningVwv::RunningVwv(const std::vector<std::string>& args,
                       const std::filesystem::path& cwd) {
  VwvCommand command({}, args);
  const std::string dir = cwd.string();
  int out[2];
  int err[2];
  int started[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0 ||
      ::pipe2(started, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // The death signal survives the exec. Linux ties it to the thread that forked, so vwv is killed
  // when that thread ends, even if the test process goes on.
  if (pid_ == 0) {
    ::close(started[0]);
    // A watch that outlives a test run cut short would wait for ever.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 ||
        !setUpChild({}, -1, out[1], err[1], started[1], dir))
      ::_exit(127);
    ::_exit(command.exec());
  }
  for (const int fd : {out[1], err[1], started[1]}) ::close(fd);
  char ignored;
  while (::read(started[0], &ignored, 1) < 0 && errno == EINTR) {
  }
  ::close(started[0]);
  console_ = out[0];
  errors_ = err[0];
}

RunningVwv::~RunningVwv() {
  // end() leaves pid_ at -1, which kill() would take to mean every process the test may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  try {
    end();
  } catch (const std::runtime_error&) {
    // Nothing is left to wait for.
  }
}

// Makes at most one read from each pipe, so that the caller can look at the text and its deadline
// in between. True can also mean that a pipe merely ended, which sets its member to -1.
bool RunningVwv::readPipes(std::chrono::milliseconds timeout) {
  pollfd pipes[2] = {{console_, POLLIN, 0}, {errors_, POLLIN, 0}};
  const int ready = ::poll(pipes, 2, int(timeout.count()));
  if (ready <= 0) return false;
  std::string* const texts[2] = {&consoleText_, &errorText_};
  int* const fds[2] = {&console_, &errors_};
  char buffer[1 << 16];
  for (int i = 0; i < 2; ++i) {
    if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
    const ssize_t n = ::read(pipes[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      texts[i]->append(buffer, std::size_t(n));
    } else if (n == 0 || errno != EINTR) {
      ::close(*fds[i]);
      *fds[i] = -1;
    }
  }
  return true;
}

std::optional<std::string> RunningVwv::nextLine(
    std::chrono::milliseconds timeout) {
  // A fixed deadline keeps a slow trickle of partial lines or error output from extending the
  // wait.
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // Buffered lines come first, even after the console has ended. From "a\r\nb\r\nc" two calls
    // give "a" and "b"; "c" stays in the buffer for end().
    const std::size_t end = consoleText_.find("\r\n");
    if (end != std::string::npos) {
      std::string line = consoleText_.substr(0, end);
      consoleText_.erase(0, end + 2);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - Clock::now());
    if (console_ < 0 || left.count() <= 0) return std::nullopt;
    readPipes(left);
  }
}

void RunningVwv::signal(int number) const { ::kill(pid_, number); }

// Sends no signal itself, so a vwv that would run on must be signalled first. maxResidentKb stays
// 0, as waitpid reports no memory use.
VwvOutcome RunningVwv::end() {
  while (console_ >= 0 || errors_ >= 0) readPipes(std::chrono::seconds(1));
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // Marks the child as waited for, so that the destructor does not signal an id the system may
  // have given to another process.
  pid_ = -1;
  VwvOutcome outcome;
  if (WIFEXITED(status)) outcome.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  outcome.console = std::move(consoleText_);
  outcome.errors = std::move(errorText_);
  return outcome;
}

}  // namespace vwv
