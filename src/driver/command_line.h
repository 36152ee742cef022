#ifndef VWV_DRIVER_COMMAND_LINE_H_
#define VWV_DRIVER_COMMAND_LINE_H_

#include <optional>
#include <string>

namespace vwv {

// The files a run writes beside the report, each chosen by an option of its
// own.
struct OutputOptions {
  bool csv = false;
  bool html = false;
};

// What the command line asks for.
enum class CommandAction { kRun, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::optional<std::string> logName;  // the first operand; none: prompt
  OutputOptions outputs;
  std::string error;  // the one-line message of a usage error
};

// Parses `vwv [OPTION]... [LOGFILE]` the GNU way with getopt_long: options
// before or after the log name, long options abbreviated to any unique
// prefix, "--" ending the options; operands after the first are ignored.
// --help and --version win over everything after them. Resets getopt's
// state on each call, so it can be called again, but not from two threads.
CommandLine parseCommandLine(int argc, char* const argv[]);

// Returns the text of --help, every line ended by CR LF.
std::string helpText();

// Returns the text of --version, every line ended by CR LF.
std::string versionText();

}  // namespace vwv

#endif  // VWV_DRIVER_COMMAND_LINE_H_
