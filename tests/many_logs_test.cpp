// Several logs in one run: each runs as a run of that one log would, under
// one banner; a log that stops leaves the others to run, and the exit status
// is the worst of theirs. Outputs may go into another directory.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "tests/temp_dir.h"
#include "tests/test_files.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

constexpr char kBanner[] =
    "Vexo Break Down W/VE Count Ver 0.8 \r\n"
    "QSOs with W/VE stations by state, band, day and hour\r\n";

// The console of the sample Cabrillo log after the banner, as a run of that
// log alone writes it, after the line that names it among several.
std::string sampleSection(const std::string& reportName,
                          const std::string& sideLines = "") {
  return "\r\n"
         "==> sample_cabrillo.log <==\r\n"
         "file type = Cabrillo\r\n"
         "****\r\n"
         "\r\n"
         "Output filename=" +
         reportName + "\r\n" + sideLines +
         "\r\n"
         "worked 40 lines\r\n";
}

// The sample log's first two QSOs as ADIF.
constexpr char kAdifTwin[] =
    "made by hand\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n"
    "<CALL:5>W1XQV <BAND:3>20m <QSO_DATE:8>20240217 <TIME_ON:4>0002 "
    "<STATE:2>CT <EOR>\r\n"
    "<CALL:5>K2ZBT <BAND:3>20m <QSO_DATE:8>20240217 <TIME_ON:4>0004 "
    "<STATE:2>NY <EOR>\r\n";

TEST(ManyLogs, RunEachInTurnAndStopTheOneWhoseReportNameIsTaken) {
  TempDir dir;
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  dir.write("sample_cabrillo.log", log);
  dir.write("notes.txt", "no layout here\r\n");
  dir.write("sample_cabrillo.adi", kAdifTwin);
  const VwvOutcome outcome = runVwvProcess(
      {"sample_cabrillo.log", "notes.txt", "--csv", "sample_cabrillo.adi"},
      dir.path());
  EXPECT_EQ(outcome.exitStatus, kExitStopped);
  EXPECT_EQ(outcome.console,
            kBanner +
                sampleSection("sample_cabrillo.vwv",
                              "CSV filename=sample_cabrillo.csv\r\n") +
                "\r\n"
                "==> notes.txt <==\r\n"
                " file type = unknown ! \r\n"
                "\r\n"
                "==> sample_cabrillo.adi <==\r\n"
                "sample_cabrillo.adi not read: its output sample_cabrillo.vwv "
                "is that of sample_cabrillo.log\r\n");
  EXPECT_EQ(outcome.errors,
            "vwv: sample_cabrillo.log: 2 QSO lines are on bands the charts do "
            "not show; 6 m (1), another or no band (1)\r\n");
  // The report of the first log is the one a run of it alone writes.
  EXPECT_EQ(dir.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
  EXPECT_EQ(dir.names(),
            (std::set<std::string>{"sample_cabrillo.log", "notes.txt",
                                   "sample_cabrillo.adi", "sample_cabrillo.vwv",
                                   "sample_cabrillo.csv"}));
  EXPECT_EQ(dir.read("sample_cabrillo.log"), log);
  EXPECT_EQ(dir.read("sample_cabrillo.adi"), kAdifTwin);

  // The ADIF twin alone is read and reported.
  const VwvOutcome alone = runVwvProcess({"sample_cabrillo.adi"}, dir.path());
  EXPECT_EQ(alone.exitStatus, kExitComplete);
  EXPECT_NE(alone.console.find("file type = ADIF\r\n"), std::string::npos);
  EXPECT_NE(dir.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
}

// A log whose reads fail from its first byte; the other logs read as usual.
class OneBadLog : public MemoryFileSystem {
 public:
  std::unique_ptr<ByteSource> openLog(const std::string& name) override {
    if (name != "bad.log") return MemoryFileSystem::openLog(name);
    return std::make_unique<MemoryByteSource>("", std::size_t(-1), 0);
  }
};

constexpr char kLog[] =
    "START-OF-LOG: 3.0\r\n"
    "QSO: 14025 CW 2024-02-17 1200 8P9ZZ         599 100    W1AW          599 "
    "CT\r\n";

TEST(ManyLogs, GiveTheWorstStatusOfTheirsAndRunAfterOneThatStops) {
  struct Case {
    std::vector<std::string> logs;
    int status;
  };
  // "a.log" and "b.log" are fine, "gone.log" is missing, "bad.log" fails to
  // be read, "a.vwv" would be replaced by the report of "a.log".
  const Case kCases[] = {
      {{"a.log", "b.log"}, kExitComplete},
      {{"gone.log", "b.log"}, kExitStopped},
      {{"a.log", "gone.log"}, kExitStopped},
      {{"bad.log", "gone.log", "b.log"}, kExitIoError},
      {{"gone.log", "bad.log", "b.log"}, kExitIoError},
      {{"a.log", "a.vwv", "b.log"}, kExitStopped},
  };
  for (const Case& c : kCases) {
    std::string what;
    for (const std::string& log : c.logs) what += " " + log;
    OneBadLog files;
    files.files["a.log"] = kLog;
    files.files["b.log"] = kLog;
    files.files["bad.log"] = kLog;
    files.files["a.vwv"] = "a log of unknown layout\r\n";
    StringByteSink console;
    MemoryByteSource input("");
    EXPECT_EQ(runVwv(c.logs, {console, input, files}), c.status) << what;
    // The last log always runs.
    EXPECT_TRUE(console.text.ends_with("worked 1 lines\r\n") ||
                console.text.ends_with(" file type = unknown ! \r\n"))
        << what << "\n"
        << console.text;
    EXPECT_EQ(files.files.count("b.vwv"), c.logs.back() == "b.log" ? 1u : 0u)
        << what;
    EXPECT_EQ(files.files["a.vwv"] == "a log of unknown layout\r\n",
              c.logs.front() != "a.log" || c.logs[1] == "a.vwv")
        << what;
  }
}

// A console that fails once it is told that the first log is done.
class FailingAfterFirstLog : public ByteSink {
 public:
  void write(std::string_view bytes) override {
    if (text.find("worked ") != std::string::npos)
      throw IoError(IoError::Op::kWrite, EIO);
    text.append(bytes);
  }
  std::string text;
};

TEST(ManyLogs, EndAtAFailedConsoleWrite) {
  MemoryFileSystem files;
  files.files["a.log"] = kLog;
  files.files["b.log"] = kLog;
  FailingAfterFirstLog console;
  MemoryByteSource input("");
  EXPECT_EQ(runVwv(std::vector<std::string>{"a.log", "b.log"},
                   {console, input, files}, {.csvFile = "all.csv"}),
            kExitIoError);
  EXPECT_EQ(files.files.count("a.vwv"), 1u);
  EXPECT_EQ(files.files.count("b.vwv"), 0u);
  EXPECT_EQ(files.files.count("all.csv"), 0u);
}

TEST(ManyLogs, WriteTheirOutputsIntoAnotherDirectory) {
  // The logs' folder is read-only; the outputs go to another file system.
  if (!std::filesystem::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
  TempDir logs;
  TempDir out("/dev/shm");
  const std::string log = readSourceFile("examples/sample_cabrillo.log");
  logs.write("sample_cabrillo.log", log);
  logs.write("sample_vexo.txt", readSourceFile("examples/sample_vexo.txt"));
  ASSERT_EQ(::chmod(logs.path().c_str(), 0555), 0);
  const std::string outDir = out.path().string() + "/";
  const VwvOutcome outcome = runVwvProcess(
      {"-o", outDir, "--html", "sample_cabrillo.log", "sample_vexo.txt"},
      logs.path());
  if (::geteuid() != 0) {
    // Without -o the read-only folder takes no report (root writes anyway).
    const VwvOutcome beside =
        runVwvProcess({"sample_cabrillo.log"}, logs.path());
    EXPECT_EQ(beside.exitStatus, kExitStopped);
    EXPECT_TRUE(beside.console.ends_with("Cannot make Output File\r\n"));
  }
  ::chmod(logs.path().c_str(), 0755);
  EXPECT_EQ(outcome.exitStatus, kExitComplete) << outcome.console;
  EXPECT_TRUE(outcome.console.starts_with(
      kBanner +
      sampleSection(outDir + "sample_cabrillo.vwv",
                    "HTML filename=" + outDir + "sample_cabrillo.html\r\n")))
      << outcome.console;
  EXPECT_EQ(logs.names(),
            (std::set<std::string>{"sample_cabrillo.log", "sample_vexo.txt"}));
  EXPECT_EQ(out.names(), (std::set<std::string>{
                             "sample_cabrillo.vwv", "sample_cabrillo.html",
                             "sample_vexo.vwv", "sample_vexo.html"}));
  EXPECT_EQ(out.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
  EXPECT_EQ(out.read("sample_vexo.vwv"),
            readSourceFile("tests/data/sample_vexo.vwv"));
}

// Runs the child in a mount namespace of its own where `dir` is mounted
// read-only, in `dir`; null where this user may not make one.
std::unique_ptr<ProcessSetup> readOnlyMount(const std::string& dir) {
  if (::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0)
    return nullptr;
  auto readOnly = std::make_unique<ProcessSetup>();
  readOnly->wrapper = {"/usr/bin/unshare",
                       "-m",
                       "--",
                       "/bin/sh",
                       "-c",
                       "mount --bind '" + dir + "' '" + dir +
                           "' && mount -o remount,bind,ro '" + dir +
                           "' && cd '" + dir + "' && exec \"$0\" \"$@\""};
  return readOnly;
}

// The logs' folder mounted read-only, in a mount namespace of the child's
// own; skipped where the child may not make one.
TEST(ManyLogs, ReportLogsOfAReadOnlyFolderElsewhere) {
  TempDir logs;
  TempDir out;
  logs.write("sample_cabrillo.log",
             readSourceFile("examples/sample_cabrillo.log"));
  const std::unique_ptr<ProcessSetup> mounted =
      readOnlyMount(logs.path().string());
  if (!mounted) GTEST_SKIP() << "no mount namespace for this user";
  const ProcessSetup& readOnly = *mounted;
  const VwvOutcome beside =
      runVwvProcess({"sample_cabrillo.log"}, logs.path(), readOnly);
  if (beside.console.empty()) GTEST_SKIP() << "no read-only mount here";
  EXPECT_EQ(beside.exitStatus, kExitStopped);
  EXPECT_TRUE(beside.console.ends_with(
      "Output filename=sample_cabrillo.vwv\r\nCannot make Output File\r\n"))
      << beside.console;
  const VwvOutcome elsewhere = runVwvProcess(
      {"-o", out.path().string(), "--csv=" + (out.path() / "all.csv").string(),
       "sample_cabrillo.log"},
      logs.path(), readOnly);
  EXPECT_EQ(elsewhere.exitStatus, kExitComplete) << elsewhere.console;
  EXPECT_EQ(logs.names(), std::set<std::string>{"sample_cabrillo.log"});
  EXPECT_EQ(out.names(),
            (std::set<std::string>{"sample_cabrillo.vwv", "all.csv"}));
  EXPECT_EQ(out.read("sample_cabrillo.vwv"),
            readSourceFile("tests/data/sample_cabrillo.vwv"));
}

TEST(ManyLogs, ReadOnlyOutputDirectoryIsAWrongCommandLine) {
  TempDir dir;
  dir.write("sample_cabrillo.log",
            readSourceFile("examples/sample_cabrillo.log"));
  const std::unique_ptr<ProcessSetup> mounted =
      readOnlyMount(dir.path().string());
  if (!mounted) GTEST_SKIP() << "no mount namespace for this user";
  const VwvOutcome outcome = runVwvProcess(
      {"-o", dir.path().string(), "sample_cabrillo.log"}, dir.path(), *mounted);
  if (outcome.errors.empty()) GTEST_SKIP() << "no read-only mount here";
  EXPECT_EQ(outcome.exitStatus, kExitUsage);
  EXPECT_EQ(outcome.errors, "vwv: cannot write into the directory '" +
                                dir.path().string() +
                                "'\r\nTry 'vwv --help'.\r\n");
  EXPECT_EQ(dir.names(), std::set<std::string>{"sample_cabrillo.log"});
}

TEST(ManyLogs, EachNoteOnStandardErrorNamesItsLog) {
  // Three QSO lines whose exchanges name no state.
  const std::string dxLog =
      "START-OF-LOG: 3.0\r\n"
      "QSO: 14025 CW 2024-02-17 0002 K1ABC 599 CT G3XYZ 599 DX\r\n"
      "QSO: 14025 CW 2024-02-17 0003 K1ABC 599 CT DL1AB 599 DX\r\n"
      "QSO: 14025 CW 2024-02-17 0004 K1ABC 599 CT F5ABC 599 DX\r\n";
  const std::string note =
      "0 of 3 QSO lines name a W/VE state, province or section; the other 3 "
      "most often send: DX (3)\r\n";
  TempDir dir;
  dir.write("dx1.log", dxLog);
  dir.write("dx2.log", dxLog);
  EXPECT_EQ(runVwvProcess({"dx1.log"}, dir.path()).errors, "vwv: " + note);
  const VwvOutcome both = runVwvProcess({"dx1.log", "dx2.log"}, dir.path());
  EXPECT_EQ(both.exitStatus, kExitComplete);
  EXPECT_EQ(both.errors, "vwv: dx1.log: " + note + "vwv: dx2.log: " + note);
  EXPECT_NE(both.console.find("\r\n\r\n==> dx1.log <==\r\nfile type = "
                              "Cabrillo\r\n"),
            std::string::npos)
      << both.console;
}

}  // namespace
}  // namespace vwv
