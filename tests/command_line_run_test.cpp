// The built vwv with each option, "--" and a wrong command line, on real
// files; and without options exactly as it has always run.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <set>
#include <string>

#include "driver/command_line.h"
#include "driver/exit_status.h"
#include "tests/scoped_umask.h"
#include "tests/temp_dir.h"
#include "tests/test_files.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

// The whole console output of a run on the sample log without options, compared for equality, so
// one extra or missing byte fails. Tests of --csv and --html take a copy and insert the one line
// their option adds, so a change to the banner or the summary is made here and in the prompt text
// spelled out in the first test.
constexpr char kConsole[] =
    "Vexo Break Down W/VE Count Ver 0.8 \r\n"
    "QSOs with W/VE stations by state, band, day and hour\r\n"
    "\r\n"
    "file type = Cabrillo\r\n"
    "****\r\n"
    "\r\n"
    "Output filename=sample_cabrillo.vwv\r\n"
    "\r\n"
    "worked 40 lines\r\n";

// A directory holding the sample Cabrillo log as sample_cabrillo.log.
struct SampleDir {
  // Both members are initialised before this body runs, whatever their order, so the log text and
  // the directory are ready when the file is written.
  SampleDir() { dir.write(kLog, log); }
  static constexpr char kLog[] = "sample_cabrillo.log";
  // Kept in memory beside the copy on disk, so that a test can show afterwards that a run left the
  // log's bytes alone.
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  TempDir dir;
};

TEST(CommandLineRun, WithoutOptionsRunsAsAlways) {
  SampleDir sample;
  const std::string golden = readSourceFile("tests/data/sample_cabrillo.vwv");
  const VwvOutcome outcome =
      runVwvProcess({"sample_cabrillo.log"}, sample.dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  EXPECT_EQ(outcome.console, kConsole);
  // Its 6 m QSO and the one of no band known.
  EXPECT_EQ(outcome.errors,
            "vwv: 2 QSO lines are on bands the charts do not show; 6 m (1), "
            "another or no band (1)\r\n");
  EXPECT_EQ(sample.dir.read("sample_cabrillo.vwv"), golden);
  // Comparing the full set of names catches a stray file as well as a missing report: without
  // options the run may add the .vwv and nothing else.
  EXPECT_EQ(sample.dir.names(), (std::set<std::string>{"sample_cabrillo.log",
                                                       "sample_cabrillo.vwv"}));
  // No name: the prompt, and an empty line typed.
  const VwvOutcome prompted = runVwvProcess({}, sample.dir.path());
  EXPECT_EQ(prompted.exitStatus, kExitStopped);
  EXPECT_EQ(prompted.console,
            "Vexo Break Down W/VE Count Ver 0.8 \r\n"
            "QSOs with W/VE stations by state, band, day and hour\r\n"
            "\r\n"
            "log file name??\r\n"
            "\r\n"
            "Cannot open log file!\r\n"
            " file type = unknown ! \r\n");
  // Checked last, so it covers both the run that read the log and the one that got no name.
  EXPECT_EQ(sample.dir.read(SampleDir::kLog), sample.log);
}

// A standard input that another program left non-blocking is waited for
// until the name comes, not read as failing.
TEST(CommandLineRun, PromptWaitsForTheNameOnANonBlockingInput) {
  SampleDir sample;
  ProcessSetup setup;
  setup.nonBlockingInput = true;
  setup.input = std::string(SampleDir::kLog) + "\n";
  // The delay gives the test its point: a name already waiting would be read at once, and a
  // non-blocking input would then behave like any other.
  setup.inputAfter = std::chrono::milliseconds(200);
  const VwvOutcome outcome = runVwvProcess({}, sample.dir.path(), setup);
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  // The prompt comes after the banner.
  std::string expected = kConsole;
  // The first "\r\n\r\n" ends the second banner line and holds the blank line after it. Adding 2
  // steps past that line's own CR LF, so the insertion gives banner, blank line, prompt, and then
  // the blank line that was there already before "file type".
  expected.insert(expected.find("\r\n\r\n") + 2, "\r\nlog file name??\r\n");
  EXPECT_EQ(outcome.console, expected);
  EXPECT_EQ(sample.dir.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
}

TEST(CommandLineRun, HelpAndVersionWriteTheirTextAndTouchNothing) {
  struct Case {
    const char* option;
    std::string text;
  };
  // The expected texts come from the driver's own functions, so this checks that each spelling
  // leads to its text, not how the text is worded.
  const Case kCases[] = {{"--help", helpText()},
                         {"-h", helpText()},
                         {"--version", versionText()},
                         {"-V", versionText()}};
  for (const Case& c : kCases) {
    SampleDir sample;
    // The log name comes first and names a real file, so a run that handled it before looking at
    // the later option would leave a report behind and fail the check of names.
    const VwvOutcome outcome =
        runVwvProcess({SampleDir::kLog, c.option}, sample.dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitComplete) << c.option;
    EXPECT_EQ(outcome.console, c.text) << c.option;
    EXPECT_EQ(outcome.errors, "") << c.option;
    EXPECT_EQ(sample.dir.names(), std::set<std::string>{SampleDir::kLog})
        << c.option;
  }
}

TEST(CommandLineRun, CsvOptionWritesTheCsvBeforeOrAfterTheLogName) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--csv", "sample_cabrillo.log"},
        std::vector<std::string>{"sample_cabrillo.log", "--csv"}}) {
    SampleDir sample;
    const VwvOutcome outcome = runVwvProcess(args, sample.dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitComplete) << args[0];
    std::string console = kConsole;
    const std::string announced = "Output filename=sample_cabrillo.vwv\r\n";
    // The CSV is announced directly after the report's line, before the blank line and the count
    // of lines worked.
    console.insert(console.find(announced) + announced.size(),
                   "CSV filename=sample_cabrillo.csv\r\n");
    EXPECT_EQ(outcome.console, console) << args[0];
    EXPECT_EQ(sample.dir.read("sample_cabrillo.vwv"),
              readSourceFile("tests/data/sample_cabrillo.vwv"));
    // A missing CSV becomes empty text, which fails the check of its beginning instead of ending
    // the test on an empty optional.
    const std::string csv = sample.dir.read("sample_cabrillo.csv").value_or("");
    EXPECT_TRUE(
        csv.starts_with("log,station,contest,utc,day,hour,band,band_mhz,state,"
                        "area,counted_by,mode,qsos\r\n"
                        "sample_cabrillo.log,8P9ZZ,DX-TEST,2024-02-17T00:00Z,1,"
                        "0,20m,14.0,CT,W1,exchange,CW,1\r\n"))
        << csv;
    EXPECT_EQ(
        sample.dir.names(),
        (std::set<std::string>{"sample_cabrillo.csv", "sample_cabrillo.log",
                               "sample_cabrillo.vwv"}));
  }
}

TEST(CommandLineRun, HtmlOptionWritesThePageAfterTheReport) {
  SampleDir sample;
  const VwvOutcome outcome =
      runVwvProcess({"--html", "sample_cabrillo.log"}, sample.dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  std::string console = kConsole;
  const std::string announced = "Output filename=sample_cabrillo.vwv\r\n";
  console.insert(console.find(announced) + announced.size(),
                 "HTML filename=sample_cabrillo.html\r\n");
  EXPECT_EQ(outcome.console, console);
  EXPECT_EQ(sample.dir.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
  const std::string page = sample.dir.read("sample_cabrillo.html").value_or("");
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << page.substr(0, 100);
  // The closing tag shows that the page was written to its end, which its first bytes alone would
  // not.
  EXPECT_TRUE(page.ends_with("</html>\n"));
  EXPECT_EQ(sample.dir.names(), (std::set<std::string>{"sample_cabrillo.html",
                                                       "sample_cabrillo.log",
                                                       "sample_cabrillo.vwv"}));
}

TEST(CommandLineRun, DoubleDashMakesTheNextArgumentTheLogName) {
  SampleDir sample;
  sample.dir.write("--odd-name.log", sample.log);
  const VwvOutcome outcome =
      runVwvProcess({"--", "--odd-name.log"}, sample.dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  // The leading CR LF ties the match to the start of a line. Only the extension changes in the
  // output name; the two dashes stay.
  EXPECT_NE(outcome.console.find("\r\nOutput filename=--odd-name.vwv\r\n"),
            std::string::npos)
      << outcome.console;
  EXPECT_NE(sample.dir.read("--odd-name.vwv")
                .value_or("")
                .find("logfile=--odd-name.log\r\n"),
            std::string::npos);
}

TEST(CommandLineRun, WrongCommandLineSaysSoOnStandardErrorAndTouchesNothing) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Each message leaves out the "Try 'vwv --help'." line, which the check below adds for all
  // cases. The faulty argument may come late, as "-x" does after a valid log name and --csv, and
  // still nothing may be written.
  const Case kCases[] = {
      {{"--bogus", "sample_cabrillo.log"},
       "vwv: unrecognized option '--bogus'"},
      {{"sample_cabrillo.log", "--csv", "-x"}, "vwv: invalid option -- 'x'"},
      {{"--html=no", "sample_cabrillo.log"},
       "vwv: option '--html' doesn't allow an argument"},
      // An output directory that cannot be made, or a file in its place,
      // is found before any log is read.
      {{"-o", "missing/sub", "--csv=all.csv", "sample_cabrillo.log"},
       "vwv: cannot make the directory 'missing/sub'"},
      {{"--output-dir=sample_cabrillo.log", "sample_cabrillo.log"},
       "vwv: 'sample_cabrillo.log' is not a directory"},
      // As from an unset variable: not a run that writes beside the log.
      {{"-o", "", "sample_cabrillo.log"},
       "vwv: option '--output-dir' needs a directory name"},
      {{"--h", "sample_cabrillo.log"},
       "vwv: option '--h' is ambiguous; possibilities: '--help' '--html'"},
      {{"--"}, "vwv: missing log file name after '--'"},
  };
  for (const Case& c : kCases) {
    SampleDir sample;
    const VwvOutcome outcome = runVwvProcess(c.args, sample.dir.path());
    EXPECT_EQ(outcome.exitStatus, kExitUsage) << c.message;
    // Not even the banner appears, so the command line is judged before the normal output starts.
    EXPECT_EQ(outcome.console, "") << c.message;
    EXPECT_EQ(outcome.errors, c.message + "\r\nTry 'vwv --help'.\r\n");
    EXPECT_EQ(sample.dir.names(), std::set<std::string>{SampleDir::kLog})
        << c.message;
    // Matters most for the case that gives the log itself as the output directory.
    EXPECT_EQ(sample.dir.read(SampleDir::kLog), sample.log) << c.message;
  }
}

TEST(CommandLineRun, MissingOutputDirectoryIsMade) {
  SampleDir sample;
  // A child process inherits the umask, so setting it here makes the expected mode independent of
  // the user's own: 0777 without the bits of 027 is 0750.
  const Umask mask(027);
  const VwvOutcome outcome =
      runVwvProcess({"-o", "reports", SampleDir::kLog}, sample.dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitComplete) << outcome.errors;
  // The word struct is needed, because the function stat hides the type of the same name.
  struct stat st = {};
  ASSERT_EQ(::stat((sample.dir.path() / "reports").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // The mask 07777 drops the file type bits but keeps set-ID and sticky bits, so those must be
  // clear too.
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  EXPECT_EQ(sample.dir.read("reports/sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
}

TEST(CommandLineRun, QuietSaysOnlyWhyALogStopped) {
  struct Case {
    std::vector<std::string> args;  // without -q
    std::string console;            // with it
  };
  // The sample log completes and so adds nothing, not even a "==>" heading, in the third case.
  // "Cannot open log file!" belongs to the absent none.log alone; notes.txt opens but has no known
  // layout.
  const Case kCases[] = {
      {{SampleDir::kLog}, ""},
      {{"none.log"}, "Cannot open log file!\r\n file type = unknown ! \r\n"},
      // Among several logs, a stop's message says whose it is.
      {{SampleDir::kLog, "notes.txt", "none.log"},
       "==> notes.txt <==\r\n file type = unknown ! \r\n"
       "==> none.log <==\r\nCannot open log file!\r\n"
       " file type = unknown ! \r\n"},
  };
  for (const Case& c : kCases) {
    SampleDir sample;
    sample.dir.write("notes.txt", "no layout here\r\n");
    const VwvOutcome loud = runVwvProcess(c.args, sample.dir.path());
    // Stays empty in the case of none.log alone, where no report is made; two empty optionals
    // compare equal in the last check.
    const std::optional<std::string> report =
        sample.dir.read("sample_cabrillo.vwv");
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "-q");
    const VwvOutcome quiet = runVwvProcess(args, sample.dir.path());
    EXPECT_EQ(quiet.console, c.console) << c.args.back();
    EXPECT_EQ(quiet.exitStatus, loud.exitStatus) << c.args.back();
    // Only the console is silenced: the sample log's note about bands the charts do not show still
    // reaches standard error with -q.
    EXPECT_EQ(quiet.errors, loud.errors) << c.args.back();
    EXPECT_EQ(sample.dir.read("sample_cabrillo.vwv"), report) << c.args.back();
  }
}

}  // namespace
}  // namespace vwv
