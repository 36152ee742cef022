#ifndef VWV_DRIVER_COMMAND_LINE_H_
#define VWV_DRIVER_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace vwv {

// The files a run writes besides the reports, where it writes them, and
// what it says on standard output.
struct OutputOptions {
  bool csv = false;   // a CSV file beside each report
  bool html = false;  // a web page beside each report
  // The directory that takes every output; empty: each beside its log.
  std::string outputDir{};
  // The one CSV file of the whole run; empty: none.
  std::string csvFile{};
  // Standard output holds only the messages of a stop.
  bool quiet = false;
  // After the run, each log is counted again whenever it changes, and its
  // outputs replaced; its page reloads itself.
  bool watch = false;
};

// What the command line asks for.
enum class CommandAction { kRun, kHelp, kVersion, kUsageError };

struct CommandLine {
  CommandAction action = CommandAction::kRun;
  std::vector<std::string> logNames;  // the operands in order; none: prompt
  OutputOptions outputs;
  std::string error;  // the one-line message of a usage error
};

// Parses `vwv [OPTION]... [LOGFILE]...` the GNU way with getopt_long:
// options before, between or after the log names, long options abbreviated
// to any unique prefix, "--" ending the options. --help and --version win
// over everything after them. Resets getopt's state on each call, so it can
// be called again, but not from two threads.
CommandLine parseCommandLine(int argc, char* const argv[]);

// Returns the text of --help, every line ended by CR LF.
std::string helpText();

// Returns the text of --version, every line ended by CR LF.
std::string versionText();

}  // namespace vwv

#endif  // VWV_DRIVER_COMMAND_LINE_H_
