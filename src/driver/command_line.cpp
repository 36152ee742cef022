#include "driver/command_line.h"

#include <getopt.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace vwv {

namespace {

struct OptionRow {
  const char* name;
  char shortName;  // '\0': long form only
  CommandAction action;
  bool OutputOptions::*output;  // the file it asks for; nullptr for none
  std::string_view help;
};

// Every option, in the order --help lists them. An output option is one row
// here and one member of OutputOptions.
constexpr std::array kOptions{
    OptionRow{"help", 'h', CommandAction::kHelp, nullptr,
              "show this help and exit"},
    OptionRow{"version", 'V', CommandAction::kVersion, nullptr,
              "show the version and the licence and exit"},
    OptionRow{"csv", '\0', CommandAction::kRun, &OutputOptions::csv,
              "also write the counts as CSV to BASE.csv"},
    OptionRow{"html", '\0', CommandAction::kRun, &OutputOptions::html,
              "also write the charts as a web page to BASE.html"},
};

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
// back in order among the options whatever POSIXLY_CORRECT says.
std::string shortOptions() {
  std::string letters = "-";
  for (const OptionRow& row : kOptions)
    if (row.shortName != '\0') letters.push_back(row.shortName);
  return letters;
}

std::array<option, kOptions.size() + 1> longOptions() {
  std::array<option, kOptions.size() + 1> table{};
  for (std::size_t row = 0; row < kOptions.size(); ++row)
    table[row] = {kOptions[row].name, no_argument, nullptr, optionValue(row)};
  return table;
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
      if (!command.logName) command.logName = optarg;
      continue;
    }
    const OptionRow* row = findOption(value);
    if (!row) return usageError(refusal(optopt, argv[optind - 1]));
    if (row->action != CommandAction::kRun) {
      command.action = row->action;
      return command;
    }
    command.outputs.*row->output = true;
  }
  // Scanning stops at "--" or at the end; what follows "--" are operands.
  const bool endMarked =
      optind > 0 && optind <= argc && std::strcmp(argv[optind - 1], "--") == 0;
  if (!command.logName && optind < argc) command.logName = argv[optind];
  if (endMarked && !command.logName)
    return usageError("vwv: missing log file name after '--'");
  return command;
}

std::string helpText() {
  std::string text =
      "Usage: vwv [OPTION]... [LOGFILE]\r\n"
      "Count the W/VE QSOs of the contest log LOGFILE by state, band, day and "
      "hour,\r\n"
      "and write them as the report BASE.vwv beside the log, where BASE is "
      "LOGFILE\r\n"
      "without its last four characters. Without LOGFILE, ask for its "
      "name.\r\n"
      "\r\n";
  for (const OptionRow& row : kOptions) {
    std::string line = "  ";
    line += row.shortName != '\0' ? std::string{'-', row.shortName, ','} + " "
                                  : "    ";
    line += "--" + std::string(row.name);
    line.resize(20, ' ');
    line += row.help;
    text += line + "\r\n";
  }
  text +=
      "\r\n"
      "Exit status: 0 done, 1 stopped with a message, 2 a wrong command "
      "line,\r\n"
      "217 a failed read or write.\r\n";
  return text;
}

std::string versionText() {
  return "vwv " VWV_VERSION
         "\r\n"
         "MIT License: free to use, copy, change and pass on, with no "
         "warranty.\r\n";
}

}  // namespace vwv
