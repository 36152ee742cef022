// Read and write failures in the middle of a run, driven through in-memory
// files: each ends the run at once with exit status 217 and the diagnostic,
// writes no report, keeps an earlier report and leaves the log as it was.

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>
#include <utility>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "tests/diagnostic_pattern.h"

namespace vwv {
namespace {

constexpr std::string_view kLog =
    "START-OF-LOG: 3.0\r\n"
    "CALLSIGN: 8P9ZZ\r\n"
    "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV         599 "
    "CT     0\r\n"
    "QSO: 14026 CW 2024-02-17 0004 8P9ZZ         599 100    K2ZBT         599 "
    "NY     0\r\n"
    "QSO: 21031 CW 2024-02-18 0011 8P9ZZ         599 100    VE3QZX        599 "
    "ON     0\r\n";
constexpr char kEarlierReport[] = "an earlier report\r\n";

struct MemoryRun {
  int status = 0;
  std::string console;
  MemoryFileSystem files;
};

// Runs on the log "test.log", beside an earlier report "test.vwv".
void runOnLog(MemoryRun& run, ByteSink* console = nullptr,
              ByteSource* input = nullptr, std::string_view log = kLog) {
  run.files.files["test.log"] = std::string(log);
  run.files.files["test.vwv"] = kEarlierReport;
  StringByteSink text;
  MemoryByteSource noInput("");
  run.status =
      runVwv(input ? std::nullopt : std::optional<std::string>("test.log"),
             {console ? *console : text, input ? *input : noInput, run.files});
  run.console = text.text;
}

// Splits a console into what came before the diagnostic and checks that the
// diagnostic itself is whole, with `message` and the failed `op`.
std::string beforeDiagnostic(const std::string& console,
                             const std::string& message,
                             const std::string& op) {
  const std::size_t start = console.rfind("An unhandled exception occurred");
  const std::string diagnostic =
      start == std::string::npos ? "" : console.substr(start);
  EXPECT_TRUE(
      std::regex_match(diagnostic, std::regex(diagnosticPattern(message, op))))
      << console;
  return console.substr(0, start == std::string::npos ? 0 : start);
}

void expectFilesAsBefore(const MemoryFileSystem& files,
                         std::string_view log = kLog) {
  ASSERT_EQ(files.files.size(), 2u);
  EXPECT_EQ(files.files.at("test.log"), log);
  EXPECT_EQ(files.files.at("test.vwv"), kEarlierReport);
}

TEST(IoFailure, ReadFailingAnywhereInTheLogStopsWithoutAReport) {
  MemoryRun complete;
  runOnLog(complete);
  ASSERT_EQ(complete.status, kExitComplete);
  // Reads of 16 bytes: the failure falls into detection, into the search for
  // the first QSO line, into the counting loop, or at the very last byte.
  for (std::size_t failAt : {std::size_t(0), std::size_t(10), std::size_t(40),
                             std::size_t(130), kLog.size() - 1}) {
    MemoryRun failed;
    failed.files.readChunk = 16;
    failed.files.failReadAt = failAt;
    runOnLog(failed);
    EXPECT_EQ(failed.status, kExitIoError) << "fail at " << failAt;
    const std::string head = beforeDiagnostic(
        failed.console, "Unknown Run-Time error : 005", "read");
    EXPECT_TRUE(complete.console.starts_with(head)) << head;
    EXPECT_EQ(head.find("Output filename="), std::string::npos) << head;
    expectFilesAsBefore(failed.files);
  }
}

// A log long enough for a line of marks or more.
std::string longLog() {
  std::string log(kLog);
  for (int i = 0; i < 3000; ++i)
    log +=
        "QSO: 14026 CW 2024-02-17 0004 8P9ZZ         599 100    K2ZBT         "
        "599 NY     0\r\n";
  return log;
}

TEST(IoFailure, ReadFailingAmongTheMarksStartsTheDiagnosticOnItsOwnLine) {
  const std::string log = longLog();
  MemoryRun failed;
  failed.files.readChunk = 4096;
  failed.files.failReadAt = log.size() / 3;
  runOnLog(failed, nullptr, nullptr, log);
  EXPECT_EQ(failed.status, kExitIoError);
  const std::string head =
      beforeDiagnostic(failed.console, "Unknown Run-Time error : 005", "read");
  EXPECT_TRUE(head.ends_with("*\r\n")) << head;
  expectFilesAsBefore(failed.files, log);
}

TEST(IoFailure, ReportWriteFailingIsADiskFullAndKeepsTheEarlierReport) {
  MemoryRun complete;
  runOnLog(complete);
  MemoryRun failed;
  failed.files.failWrites = true;
  runOnLog(failed);
  EXPECT_EQ(failed.status, kExitIoError);
  const std::string head =
      beforeDiagnostic(failed.console, "Disk Full", "write");
  const std::string upToReportName = "Output filename=test.vwv\r\n";
  EXPECT_EQ(head,
            complete.console.substr(0, complete.console.find(upToReportName) +
                                           upToReportName.size()));
  expectFilesAsBefore(failed.files);
}

// Files whose writes of the side file `extension` fail, as on a disk that
// fills after the report.
class SideFileDiskFull : public MemoryFileSystem {
 public:
  explicit SideFileDiskFull(std::string extension)
      : extension_(std::move(extension)) {}
  bool replaceReport(const std::string& logName, const std::string& reportName,
                     std::string_view report, OutputName kind) override {
    if (reportName.ends_with(extension_))
      throw IoError(IoError::Op::kWrite, ENOSPC);
    return MemoryFileSystem::replaceReport(logName, reportName, report, kind);
  }

 private:
  std::string extension_;
};

TEST(IoFailure, SideFileWriteFailingIsADiskFullAndKeepsTheEarlierOne) {
  struct Case {
    std::string extension;
    OutputOptions outputs;
    std::string announced;  // the console's last lines before the diagnostic
  };
  const Case kCases[] = {
      {".csv", {.csv = true}, "CSV filename=test.csv\r\n"},
      {".html", {.html = true}, "HTML filename=test.html\r\n"},
  };
  for (const Case& c : kCases) {
    SideFileDiskFull files(c.extension);
    files.files["test.log"] = std::string(kLog);
    files.files["test" + c.extension] = "an earlier one\r\n";
    StringByteSink console;
    MemoryByteSource input("");
    EXPECT_EQ(
        runVwv(std::string("test.log"), {console, input, files}, c.outputs),
        kExitIoError);
    const std::string head =
        beforeDiagnostic(console.text, "Disk Full", "write");
    EXPECT_TRUE(head.ends_with("Output filename=test.vwv\r\n" + c.announced))
        << head;
    EXPECT_EQ(files.files.at("test" + c.extension), "an earlier one\r\n");
    // The report was whole before the side file was begun.
    EXPECT_NE(files.files.at("test.vwv").find(" W.VE Area Time Chart "),
              std::string::npos);
    EXPECT_EQ(files.files.at("test.log"), kLog);
  }
}

// A console that fails once `budget` bytes have gone through.
class FailingConsole : public ByteSink {
 public:
  explicit FailingConsole(std::size_t budget) : budget_(budget) {}
  void write(std::string_view bytes) override {
    if (bytes.size() > budget_) throw IoError(IoError::Op::kWrite, EPIPE);
    budget_ -= bytes.size();
  }

 private:
  std::size_t budget_;
};

TEST(IoFailure, ConsoleFailingBeforeTheReportEndsTheRunWithoutOne) {
  MemoryRun complete;
  runOnLog(complete);
  const std::size_t reportAnnounced = complete.console.find("Output filename=");
  for (std::size_t budget :
       {std::size_t(0), std::size_t(60), reportAnnounced}) {
    MemoryRun failed;
    FailingConsole console(budget);
    runOnLog(failed, &console);
    EXPECT_EQ(failed.status, kExitIoError) << "budget " << budget;
    expectFilesAsBefore(failed.files);
  }
}

TEST(IoFailure, HelpOnAFailingConsoleEndsAt217) {
  MemoryFileSystem files;
  FailingConsole console(10);
  StringByteSink errors;
  MemoryByteSource input("");
  std::string args[] = {"vwv", "--help"};
  char* argv[] = {args[0].data(), args[1].data(), nullptr};
  EXPECT_EQ(runCommandLine(2, argv, {console, input, files}, errors),
            kExitIoError);
  EXPECT_EQ(errors.text, "");
  EXPECT_EQ(files.opens, 0);
}

TEST(IoFailure, ConsoleFailingOnTheProgressMarksEndsTheRunWithoutAReport) {
  const std::string log = longLog();
  MemoryRun complete;
  runOnLog(complete, nullptr, nullptr, log);
  ASSERT_EQ(complete.status, kExitComplete);
  const std::size_t firstMark = complete.console.find('*');
  ASSERT_NE(firstMark, std::string::npos);
  // The marks wait in the console: the failure shows when they are written,
  // at the latest with the line after them, before the report is made.
  for (std::size_t budget : {firstMark, firstMark + 200}) {
    MemoryRun failed;
    FailingConsole console(budget);
    runOnLog(failed, &console, nullptr, log);
    EXPECT_EQ(failed.status, kExitIoError) << "budget " << budget;
    expectFilesAsBefore(failed.files, log);
  }
}

TEST(IoFailure, TypedNameFailingToReadStopsBeforeAnyFile) {
  MemoryRun failed;
  MemoryByteSource input("test.log\n", 1, 3);
  runOnLog(failed, nullptr, &input);
  EXPECT_EQ(failed.status, kExitIoError);
  const std::string head =
      beforeDiagnostic(failed.console, "Unknown Run-Time error : 005", "read");
  EXPECT_TRUE(head.starts_with("Vexo Break Down W/VE Count Ver 0.8 \r\n"));
  EXPECT_TRUE(head.ends_with("\r\n\r\nlog file name??\r\n")) << head;
  EXPECT_EQ(failed.files.opens, 0);
  expectFilesAsBefore(failed.files);
}

TEST(IoFailure, LogIsOpenedOnceForItsLayoutCountAndFacts) {
  // A log opened again could have changed, or gone, in between.
  MemoryFileSystem files;
  files.files["test.log"] = std::string(kLog);
  StringByteSink console;
  MemoryByteSource input("");
  EXPECT_EQ(
      runVwv(std::string("test.log"), {console, input, files}, {.csv = true}),
      kExitComplete);
  EXPECT_EQ(files.opens, 1);
}

}  // namespace
}  // namespace vwv
