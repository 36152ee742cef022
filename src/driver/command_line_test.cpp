/*
 * Checks how the command line is parsed and what the help and version texts say. The parsing tests
 * go through parse, which builds an argument vector as main would receive it and hands it to
 * parseCommandLine; their tables run row after row in one process, so they also rely on each call
 * starting getopt anew. The text tests compare helpText with fixed lines and with the options
 * section of the manual page, and versionText as a whole.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "callsign/call_area.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

// Takes the arguments by value because getopt wants pointers to writable characters and the
// program name is added in front. The pointers are good only until this returns, which is enough:
// CommandLine keeps its names, directory and messages as strings of its own.
CommandLine parse(std::vector<std::string> args) {
  // getopt starts at argv[1], so without a program name the first argument would be skipped. The
  // insertion has to come before the pointers are taken, since it moves the strings.
  args.insert(args.begin(), "vwv");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  // The vector ends with a null pointer that argc does not count: {"-h"} gives argc 2 and three
  // pointers.
  argv.push_back(nullptr);
  return parseCommandLine(int(args.size()), argv.data());
}

TEST(CommandLine, ParsesOptionsAndTheLogNamesTheGnuWay) {
  using Names = std::vector<std::string>;
  // Rows are filled by position, and the fields with a default may be left out at the end of a
  // row. A new field therefore belongs last, with a default, or the existing rows shift.
  struct Case {
    std::vector<std::string> args;
    CommandAction action;
    Names logNames;
    // True only for a bare --csv: --csv=FILE fills csvFile and leaves this false, and a row that
    // gives both forms expects both.
    bool csv;
    bool html = false;
    std::string outputDir{};
    std::string csvFile{};
    bool watch = false;
  };
  const Case kCases[] = {
      {{}, CommandAction::kRun, {}, false},
      {{"a.log"}, CommandAction::kRun, {"a.log"}, false},
      // Every name, in the order given, options among them.
      {{"b.log", "a.log"}, CommandAction::kRun, {"b.log", "a.log"}, false},
      {{"--csv", "a.log"}, CommandAction::kRun, {"a.log"}, true},
      {{"a.log", "--csv"}, CommandAction::kRun, {"a.log"}, true},
      {{"a.log", "--csv", "b.log"},
       CommandAction::kRun,
       {"a.log", "b.log"},
       true},
      {{"--cs", "a.log"}, CommandAction::kRun, {"a.log"}, true},
      {{"--html", "a.log"}, CommandAction::kRun, {"a.log"}, false, true},
      {{"a.log", "--ht", "--csv"}, CommandAction::kRun, {"a.log"}, true, true},
      {{"--", "--html"}, CommandAction::kRun, {"--html"}, false, false},
      // Only the prompt can give the name.
      {{"--csv"}, CommandAction::kRun, {}, true},
      {{"--", "--csv"}, CommandAction::kRun, {"--csv"}, false},
      {{"--csv", "--", "-h"}, CommandAction::kRun, {"-h"}, true},
      {{"a.log", "--", "-b.log"},
       CommandAction::kRun,
       {"a.log", "-b.log"},
       false},
      {{"a.log", "--"}, CommandAction::kRun, {"a.log"}, false},
      {{"-"}, CommandAction::kRun, {"-"}, false},
      {{"my log.txt"}, CommandAction::kRun, {"my log.txt"}, false},
      // The one CSV file needs "=": a word after --csv is a log.
      {{"--csv=all.csv", "a.log"},
       CommandAction::kRun,
       {"a.log"},
       false,
       false,
       "",
       "all.csv"},
      {{"--csv", "all.csv"}, CommandAction::kRun, {"all.csv"}, true},
      {{"--cs=x.csv", "--csv"},
       CommandAction::kRun,
       {},
       true,
       false,
       "",
       "x.csv"},
      {{"-o", "out", "a.log"},
       CommandAction::kRun,
       {"a.log"},
       false,
       false,
       "out"},
      {{"-oout", "a.log"}, CommandAction::kRun, {"a.log"}, false, false, "out"},
      {{"a.log", "--output-dir", "out"},
       CommandAction::kRun,
       {"a.log"},
       false,
       false,
       "out"},
      {{"--out=/dev/shm/", "a.log"},
       CommandAction::kRun,
       {"a.log"},
       false,
       false,
       "/dev/shm/"},
      {{"a.log", "--wa", "--html"},
       CommandAction::kRun,
       {"a.log"},
       false,
       true,
       "",
       "",
       true},
      {{"-h"}, CommandAction::kHelp, {}, false},
      {{"--help"}, CommandAction::kHelp, {}, false},
      {{"--he"}, CommandAction::kHelp, {}, false},
      {{"a.log", "--csv", "--help", "--bogus"},
       CommandAction::kHelp,
       {},
       false},
      {{"-V"}, CommandAction::kVersion, {}, false},
      {{"--version", "-h"}, CommandAction::kVersion, {}, false},
      {{"-Vh"}, CommandAction::kVersion, {}, false},
  };
  for (const Case& c : kCases) {
    // The arguments are put together again for the failure message, each in quotes so that an
    // empty one or one with a space can be recognized.
    std::string name;
    for (const std::string& arg : c.args) name += " '" + arg + "'";
    const CommandLine command = parse(c.args);
    EXPECT_EQ(command.action, c.action) << "vwv" << name;
    // --help and --version return at once with whatever was gathered before them, so the other
    // fields are not compared. For "a.log --csv --help --bogus" the result still holds a.log and
    // csv, though the row lists neither.
    if (c.action != CommandAction::kRun) continue;
    EXPECT_EQ(command.logNames, c.logNames) << "vwv" << name;
    EXPECT_EQ(command.outputs.csv, c.csv) << "vwv" << name;
    EXPECT_EQ(command.outputs.html, c.html) << "vwv" << name;
    EXPECT_EQ(command.outputs.outputDir, c.outputDir) << "vwv" << name;
    EXPECT_EQ(command.outputs.csvFile, c.csvFile) << "vwv" << name;
    EXPECT_EQ(command.outputs.watch, c.watch) << "vwv" << name;
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Messages are compared whole, so the ambiguous rows also fix the order of the options table:
  // '--help' is named before '--html' because its row comes first there.
  const Case kCases[] = {
      {{"--bogus", "a.log"}, "vwv: unrecognized option '--bogus'"},
      {{"a.log", "--html=yes"},
       "vwv: option '--html' doesn't allow an argument"},
      {{"a.log", "--csv="}, "vwv: option '--csv=' needs a file name"},
      {{"a.log", "-o"}, "vwv: option requires an argument -- 'o'"},
      {{"a.log", "--output-dir"},
       "vwv: option '--output-dir' requires an argument"},
      // An empty directory name, in each way of giving it.
      {{"-o", "", "a.log"},
       "vwv: option '--output-dir' needs a directory name"},
      {{"--output-dir=", "a.log"},
       "vwv: option '--output-dir' needs a directory name"},
      {{"a.log", "--output-dir", ""},
       "vwv: option '--output-dir' needs a directory name"},
      {{"a.log", "--out="},
       "vwv: option '--output-dir' needs a directory name"},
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
    // An empty message marks a row that must end in help instead of an error. In "-hx" the h
    // returns before the x is looked at, while "-xh" is refused at the x.
    if (c.error.empty()) {
      EXPECT_EQ(command.action, CommandAction::kHelp) << c.args[0];
      continue;
    }
    EXPECT_EQ(command.action, CommandAction::kUsageError) << c.error;
    EXPECT_EQ(command.error, c.error);
  }
}

// getopt keeps its place between calls, even inside a cluster of short options. The calls here
// stop early on purpose: "-x" at the refusal, "-hV" with the V still unread. The call after each
// must begin at its own first argument and not go on from there.
TEST(CommandLine, StartsAfreshOnEveryCall) {
  EXPECT_EQ(parse({"-x"}).action, CommandAction::kUsageError);
  EXPECT_EQ(parse({"a.log"}).logNames, std::vector<std::string>{"a.log"});
  EXPECT_EQ(parse({"-hV"}).action, CommandAction::kHelp);
  EXPECT_EQ(parse({"--", "b.log"}).logNames, std::vector<std::string>{"b.log"});
}

TEST(CommandLine, HelpListsEveryOptionOnALineOfItsOwn) {
  const std::string help = helpText();
  EXPECT_TRUE(help.starts_with("Usage: vwv [OPTION]... [LOGFILE]...\r\n"));
  // Each expected piece begins with the CR LF of the line before, so it matches only at the start
  // of a line. The text starts at column 24: "  -h, --help" has 12 characters and gets 12 spaces,
  // "  -o, --output-dir=DIR" has 22 and gets 2.
  for (const char* line :
       {"\r\n  -h, --help            show this help and exit\r\n",
        "\r\n  -V, --version         show the version and the licence and "
        "exit\r\n",
        "\r\n      --csv[=FILE]      also write the counts as CSV to "
        "BASE.csv,\r\n"
        "                        or those of every log in one file FILE\r\n",
        "\r\n      --html            also write the charts as a web page to "
        "BASE.html\r\n",
        "\r\n  -o, --output-dir=DIR  write every output into the directory "
        "DIR\r\n"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
  // Visits each LF in turn; the ++at steps past the one just found, or find would return it
  // forever.
  for (std::size_t at = 0; (at = help.find('\n', at)) != std::string::npos;
       ++at) {
    EXPECT_EQ(help[at - 1], '\r');
  }
}

// Returns the options each tag names, one string per tag: "-h --help",
// "--csv".
std::vector<std::string> optionEntries(const std::vector<std::string>& tags) {
  // An option must stand at the start of the tag or after a space or comma, so the hyphen inside
  // "--output-dir" does not begin another one. The name ends at the first character that is
  // neither letter nor hyphen: "--csv[=FILE]" gives "--csv".
  const std::regex option("(^|[ ,])(--?[A-Za-z][-A-Za-z]*)");
  std::vector<std::string> entries;
  for (const std::string& tag : tags) {
    std::string names;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), option);
         it != std::sregex_iterator(); ++it) {
      if (!names.empty()) names += ' ';
      names += (*it)[2].str();
    }
    // A tag without an option still adds an empty string, so a stray tag on one side makes the
    // lists differ instead of vanishing.
    entries.push_back(names);
  }
  return entries;
}

TEST(CommandLine, HelpAndTheManualPageListTheSameOptions) {
  std::vector<std::string> helpTags;
  const std::string help = helpText();
  // Matches the first line of an option: two spaces, then a short form or four spaces in its
  // place, then the long name. Further lines of a help text are indented by 24 spaces and so have
  // no "--" where this looks for it.
  const std::regex helpRow("\r\n  (-[A-Za-z], |    )(--[a-z-]+)[ =[]");
  for (auto it = std::sregex_iterator(help.begin(), help.end(), helpRow);
       it != std::sregex_iterator(); ++it)
    helpTags.push_back((*it)[1].str() + (*it)[2].str());

  std::istringstream in(readSourceFile("doc/vwv.1.in"));
  std::vector<std::string> manTags;
  bool inOptions = false;
  bool tagNext = false;
  for (std::string line; std::getline(in, line);) {
    // Any .SH line opens or closes the section, so tags under other headings are left out.
    if (line.starts_with(".SH")) inOptions = line == ".SH OPTIONS";
    if (!inOptions) continue;
    if (tagNext) {
      // roff writes a minus sign as "\-".
      manTags.push_back(std::regex_replace(line, std::regex("\\\\-"), "-"));
    }
    // In the man macros the line after .TP is the tag. This is set after the check above, so it
    // takes effect on the next line.
    tagNext = line == ".TP";
  }
  // Two empty lists would compare equal, so a pattern that no longer matches the help must fail
  // here.
  ASSERT_FALSE(helpTags.empty());
  // The order counts as well as the names: the manual page has to list the options as --help does,
  // with the same short forms.
  EXPECT_EQ(optionEntries(helpTags), optionEntries(manTags));
}

// The release number is written out here and has to change with VWV_VERSION, while the country
// file's version is asked for, so a new table needs no change.
TEST(CommandLine, VersionNamesTheReleaseTheLicenceAndTheCountryFile) {
  EXPECT_EQ(versionText(),
            "vwv 0.8\r\n"
            "MIT License: free to use, copy, change and pass on, with no "
            "warranty.\r\n"
            "W/VE calls by the country file cty.dat " +
                std::string(countryFileVersion()) +
                " of the country-files project, MIT License.\r\n");
}

}  // namespace
}  // namespace vwv
