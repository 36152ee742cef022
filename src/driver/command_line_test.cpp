#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_files.h"

namespace vwv {
namespace {

CommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "vwv");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return parseCommandLine(int(args.size()), argv.data());
}

TEST(CommandLine, ParsesOptionsAndTheLogNameTheGnuWay) {
  struct Case {
    std::vector<std::string> args;
    CommandAction action;
    std::optional<std::string> logName;
    bool csv;
    bool html = false;
  };
  const Case kCases[] = {
      {{}, CommandAction::kRun, std::nullopt, false},
      {{"a.log"}, CommandAction::kRun, "a.log", false},
      // A second name is ignored, as without options.
      {{"a.log", "b.log"}, CommandAction::kRun, "a.log", false},
      {{"--csv", "a.log"}, CommandAction::kRun, "a.log", true},
      {{"a.log", "--csv"}, CommandAction::kRun, "a.log", true},
      {{"a.log", "b.log", "--csv"}, CommandAction::kRun, "a.log", true},
      {{"--cs", "a.log"}, CommandAction::kRun, "a.log", true},
      {{"--html", "a.log"}, CommandAction::kRun, "a.log", false, true},
      {{"a.log", "--ht", "--csv"}, CommandAction::kRun, "a.log", true, true},
      {{"--", "--html"}, CommandAction::kRun, "--html", false, false},
      // Only the prompt can give the name.
      {{"--csv"}, CommandAction::kRun, std::nullopt, true},
      {{"--", "--csv"}, CommandAction::kRun, "--csv", false},
      {{"--csv", "--", "-h"}, CommandAction::kRun, "-h", true},
      {{"a.log", "--", "b.log"}, CommandAction::kRun, "a.log", false},
      {{"a.log", "--"}, CommandAction::kRun, "a.log", false},
      {{"-"}, CommandAction::kRun, "-", false},
      {{"my log.txt"}, CommandAction::kRun, "my log.txt", false},
      {{"-h"}, CommandAction::kHelp, std::nullopt, false},
      {{"--help"}, CommandAction::kHelp, std::nullopt, false},
      {{"--he"}, CommandAction::kHelp, std::nullopt, false},
      {{"a.log", "--csv", "--help", "--bogus"},
       CommandAction::kHelp,
       std::nullopt,
       false},
      {{"-V"}, CommandAction::kVersion, std::nullopt, false},
      {{"--version", "-h"}, CommandAction::kVersion, std::nullopt, false},
      {{"-Vh"}, CommandAction::kVersion, std::nullopt, false},
  };
  for (const Case& c : kCases) {
    std::string name;
    for (const std::string& arg : c.args) name += " '" + arg + "'";
    const CommandLine command = parse(c.args);
    EXPECT_EQ(command.action, c.action) << "vwv" << name;
    if (c.action != CommandAction::kRun) continue;
    EXPECT_EQ(command.logName, c.logName) << "vwv" << name;
    EXPECT_EQ(command.outputs.csv, c.csv) << "vwv" << name;
    EXPECT_EQ(command.outputs.html, c.html) << "vwv" << name;
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case kCases[] = {
      {{"--bogus", "a.log"}, "vwv: unrecognized option '--bogus'"},
      {{"a.log", "--csv=yes"}, "vwv: option '--csv' doesn't allow an argument"},
      {{"--help=me"}, "vwv: option '--help' doesn't allow an argument"},
      {{"--html=no"}, "vwv: option '--html' doesn't allow an argument"},
      // A beginning of two options is neither.
      {{"a.log", "--h"},
       "vwv: option '--h' is ambiguous; possibilities: '--help' '--html'"},
      {{"--h=1"},
       "vwv: option '--h=1' is ambiguous; possibilities: '--help' '--html'"},
      {{"-x"}, "vwv: invalid option -- 'x'"},
      {{"-hx"}, ""},  // help comes first and wins
      {{"-xh"}, "vwv: invalid option -- 'x'"},
      {{"--"}, "vwv: missing log file name after '--'"},
      {{"--csv", "--"}, "vwv: missing log file name after '--'"},
      // An unknown option is refused even after the log name.
      {{"a.log", "--bogus=1"}, "vwv: unrecognized option '--bogus=1'"},
  };
  for (const Case& c : kCases) {
    const CommandLine command = parse(c.args);
    if (c.error.empty()) {
      EXPECT_EQ(command.action, CommandAction::kHelp) << c.args[0];
      continue;
    }
    EXPECT_EQ(command.action, CommandAction::kUsageError) << c.error;
    EXPECT_EQ(command.error, c.error);
  }
}

TEST(CommandLine, StartsAfreshOnEveryCall) {
  EXPECT_EQ(parse({"-x"}).action, CommandAction::kUsageError);
  EXPECT_EQ(parse({"a.log"}).logName, "a.log");
  EXPECT_EQ(parse({"-hV"}).action, CommandAction::kHelp);
  EXPECT_EQ(parse({"--", "b.log"}).logName, "b.log");
}

TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
  const std::string help = helpText();
  EXPECT_TRUE(help.starts_with("Usage: vwv [OPTION]... [LOGFILE]\r\n"));
  for (const char* line :
       {"\r\n  -h, --help        show this help and exit\r\n",
        "\r\n  -V, --version     show the version and the licence and "
        "exit\r\n",
        "\r\n      --csv         also write the counts as CSV to "
        "BASE.csv\r\n",
        "\r\n      --html        also write the charts as a web page to "
        "BASE.html\r\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos;
       ++at) {
    EXPECT_EQ(help[at - 1], '\r');
  }
}

// Returns the options each tag names, one string per tag: "-h --help",
// "--csv".
std::vector<std::string> optionEntries(const std::vector<std::string>& tags) {
  const std::regex option("(^|[ ,])(--?[A-Za-z][-A-Za-z]*)");
  std::vector<std::string> entries;
  for (const std::string& tag : tags) {
    std::string names;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), option);
         it != std::sregex_iterator(); ++it) {
      if (!names.empty()) names += ' ';
      names += (*it)[2].str();
    }
    entries.push_back(names);
  }
  return entries;
}

TEST(CommandLine, HelpAndTheManualPageListTheSameOptions) {
  std::vector<std::string> helpTags;
  const std::string help = helpText();
  const std::regex helpRow("\r\n  (-[A-Za-z], |    )(--[a-z-]+) ");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), helpRow);
       it != std::sregex_iterator(); ++it)
    helpTags.push_back((*it)[1].str() + (*it)[2].str());

  std::istringstream in(readSourceFile("doc/vwv.1.in"));
  std::vector<std::string> manTags;
  bool inOptions = false;
  bool tagNext = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
    if (!inOptions) continue;
    if (tagNext) {
      // roff writes a minus sign as "\-".
      manTags.push_back(std::regex_replace(line, std::regex("\\\\-"), "-"));
    }
    tagNext = line == ".TP";
  }
  ASSERT_FALSE(helpTags.empty());
  EXPECT_EQ(optionEntries(helpTags), optionEntries(manTags));
}

TEST(CommandLine, VersionNamesTheReleaseAndTheLicence) {
  EXPECT_EQ(versionText(),
            "vwv 0.8\r\n"
            "MIT License: free to use, copy, change and pass on, with no "
            "warranty.\r\n");
}

}  // namespace
}  // namespace vwv
