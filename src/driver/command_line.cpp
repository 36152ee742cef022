#include "driver/command_line.h"

#include <getopt.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "callsign/call_area.h"

namespace vwv {

namespace {

// What an option does.
enum class OptionId {
  kHelp,
  kVersion,
  kCsv,
  kHtml,
  kOutputDir,
  kQuiet,
  kWatch
};

struct OptionRow {
  const char* name;
  char shortName;  // '\0': long form only
  int argument;    // getopt_long's no_argument, required_argument, ...
  OptionId id;
  std::string_view tag;   // as --help shows it after "--"
  std::string_view help;  // "\n" starts a further line
};

// Every option, in the order --help lists them.
constexpr std::array kOptions{
    OptionRow{"help", 'h', no_argument, OptionId::kHelp, "help",
              "show this help and exit"},
    OptionRow{"version", 'V', no_argument, OptionId::kVersion, "version",
              "show the version and the licence and exit"},
    OptionRow{"csv", '\0', optional_argument, OptionId::kCsv, "csv[=FILE]",
              "also write the counts as CSV to BASE.csv,\n"
              "or those of every log in one file FILE"},
    OptionRow{"html", '\0', no_argument, OptionId::kHtml, "html",
              "also write the charts as a web page to BASE.html"},
    OptionRow{"output-dir", 'o', required_argument, OptionId::kOutputDir,
              "output-dir=DIR", "write every output into the directory DIR"},
    OptionRow{"quiet", 'q', no_argument, OptionId::kQuiet, "quiet",
              "say nothing on standard output but why a log stopped"},
    OptionRow{"watch", '\0', no_argument, OptionId::kWatch, "watch",
              "then count each log again whenever it changes,\n"
              "until Ctrl-C"},
};

// The column at which --help starts the text of each option.
constexpr std::size_t kHelpColumn = 24;

// getopt_long's value for a long option without a short form: above every
// character.
constexpr int kLongOnly = 256;

int optionValue(std::size_t row) {
  const char shortName = kOptions[row].shortName;
  return shortName != '\0' ? shortName : kLongOnly + int(row);
}

const OptionRow* findOption(int value) {
  for (std::size_t row = 0; row < kOptions.size(); ++row)
    if (optionValue(row) == value) return &kOptions[row];
  return nullptr;
}

// Returns getopt's short option string: "-" first, so that operands come
// back in order among the options whatever POSIXLY_CORRECT says, then ":",
// so that a missing argument is told from an unknown option.
std::string shortOptions() {
  std::string letters = "-:";
  for (const OptionRow& row : kOptions) {
    if (row.shortName == '\0') continue;
    letters.push_back(row.shortName);
    if (row.argument == required_argument) letters.push_back(':');
  }
  return letters;
}

std::array<option, kOptions.size() + 1> longOptions() {
  std::array<option, kOptions.size() + 1> table{};
  for (std::size_t row = 0; row < kOptions.size(); ++row)
    table[row] = {kOptions[row].name, kOptions[row].argument, nullptr,
                  optionValue(row)};
  return table;
}

// Returns the message for an option given without the argument it needs;
// `element` is the command-line argument that named it.
std::string missingArgument(const OptionRow& row, std::string_view element) {
  if (element.starts_with("--"))
    return "vwv: option '--" + std::string(row.name) + "' requires an argument";
  return "vwv: option requires an argument -- '" +
         std::string(1, row.shortName) + "'";
}

// Returns the message for the element getopt_long refused; `element` is
// the whole command-line argument of a long option.
std::string refusal(int refused, std::string_view element) {
  if (const OptionRow* row = findOption(refused)) {
    // A known option is refused only for an argument it does not take.
    return "vwv: option '--" + std::string(row->name) +
           "' doesn't allow an argument";
  }
  if (refused != 0)
    return "vwv: invalid option -- '" + std::string(1, char(refused)) + "'";
  // A long option shortened to the beginning of more than one.
  const std::string_view typed = element.substr(0, element.find('='));
  std::string possibilities;
  int matches = 0;
  for (const OptionRow& row : kOptions) {
    const std::string name = "--" + std::string(row.name);
    if (!name.starts_with(typed)) continue;
    possibilities += " '" + name + "'";
    ++matches;
  }
  if (matches > 1) {
    return "vwv: option '" + std::string(element) +
           "' is ambiguous; possibilities:" + possibilities;
  }
  return "vwv: unrecognized option '" + std::string(element) + "'";
}

CommandLine usageError(std::string message) {
  CommandLine command;
  command.action = CommandAction::kUsageError;
  command.error = std::move(message);
  return command;
}

}  // namespace

CommandLine parseCommandLine(int argc, char* const argv[]) {
  const std::string letters = shortOptions();
  const auto table = longOptions();
  // 0 makes glibc start afresh; opterr 0 keeps its own messages off stderr.
  optind = 0;
  opterr = 0;
  CommandLine command;
  for (;;) {
    const int value =
        getopt_long(argc, argv, letters.c_str(), table.data(), nullptr);
    if (value == -1) break;
    if (value == 1) {
      command.logNames.emplace_back(optarg);
      continue;
    }
    if (value == ':')
      return usageError(missingArgument(*findOption(optopt), argv[optind - 1]));
    const OptionRow* row = findOption(value);
    if (!row) return usageError(refusal(optopt, argv[optind - 1]));
    switch (row->id) {
      case OptionId::kHelp:
        command.action = CommandAction::kHelp;
        return command;
      case OptionId::kVersion:
        command.action = CommandAction::kVersion;
        return command;
      case OptionId::kCsv:
        if (!optarg) {
          command.outputs.csv = true;
        } else if (*optarg == '\0') {
          return usageError("vwv: option '--csv=' needs a file name");
        } else {
          command.outputs.csvFile = optarg;
        }
        break;
      case OptionId::kHtml:
        command.outputs.html = true;
        break;
      case OptionId::kQuiet:
        command.outputs.quiet = true;
        break;
      case OptionId::kWatch:
        command.outputs.watch = true;
        break;
      case OptionId::kOutputDir:
        // An empty name, as from an unset variable in a script, is no
        // directory: the outputs must not go elsewhere without a word.
        if (optarg == nullptr || *optarg == '\0')
          return usageError(
              "vwv: option '--output-dir' needs a directory name");
        command.outputs.outputDir = optarg;
        break;
    }
  }
  // Scanning stops at "--" or at the end; what follows "--" are operands.
  const bool endMarked =
      optind > 0 && optind <= argc && std::strcmp(argv[optind - 1], "--") == 0;
  for (int i = optind; i < argc; ++i) command.logNames.emplace_back(argv[i]);
  if (endMarked && command.logNames.empty())
    return usageError("vwv: missing log file name after '--'");
  return command;
}

std::string helpText() {
  std::string text =
      "Usage: vwv [OPTION]... [LOGFILE]...\r\n"
      "Count the W/VE QSOs of each contest log LOGFILE by state, band, day "
      "and hour,\r\n"
      "and write them as the report BASE.vwv beside the log, where BASE is "
      "LOGFILE\r\n"
      "without its last four characters. Without LOGFILE, ask for its "
      "name.\r\n"
      "\r\n";
  for (const OptionRow& row : kOptions) {
    std::string line = "  ";
    line += row.shortName != '\0' ? std::string{'-', row.shortName, ','} + " "
                                  : "    ";
    line += "--" + std::string(row.tag);
    line.resize(kHelpColumn, ' ');
    for (const char c : row.help) {
      if (c == '\n') {
        text += line + "\r\n";
        line.assign(kHelpColumn, ' ');
      } else {
        line.push_back(c);
      }
    }
    text += line + "\r\n";
  }
  text +=
      "\r\n"
      "Exit status: 0 done, 1 stopped with a message, 2 a wrong command "
      "line,\r\n"
      "217 a failed read or write; of several logs, the worst of theirs.\r\n";
  return text;
}

std::string versionText() {
  return "vwv " VWV_VERSION
         "\r\n"
         "MIT License: free to use, copy, change and pass on, with no "
         "warranty.\r\n"
         "W/VE calls by the country file cty.dat " +
         std::string(countryFileVersion()) +
         " of the country-files project, MIT License.\r\n";
}

}  // namespace vwv
