/*
 * Runs whole logs through runVwv, runLogs and runCommandLine and compares exit status, console
 * text and files left behind. Nearly everything happens in a MemoryFileSystem: a test puts the
 * log's bytes into its map, starts the run, then reads the report, CSV or page back from the same
 * map, so the file system object has to outlive the run. Most tests go through one helper for a
 * single log; those that need the error sink, a custom input or several logs set up the RunIo
 * themselves. The later part rewrites sample logs in ways that leave their QSOs alone and expects
 * the same console and report from each. Only the golden and sample logs, and a folder of real
 * logs, come from disk.
 */
#include "driver/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

constexpr std::string_view kBanner =
    "Vexo Break Down W/VE Count Ver 0.8 \r\n"
    "QSOs with W/VE stations by state, band, day and hour\r\n";

// What a run hands back directly; the files it wrote are looked up in the MemoryFileSystem that
// the caller passed in.
struct RunResult {
  int status;
  std::string console;
};

// Leaves RunIo::errors null, so no note is written in these runs and the console text is complete
// without it. `typed` matters only when `argument` is empty, because only then is the name read
// from the input.
RunResult runWith(MemoryFileSystem& files,
                  const std::optional<std::string>& argument,
                  std::string_view typed = "",
                  const OutputOptions& outputs = {}) {
  StringByteSink console;
  MemoryByteSource input(typed);
  const int status = runVwv(argument, {console, input, files}, outputs);
  return {status, console.text};
}

// Two QSO lines that differ in band, hour and area: 14025 with CT at 1200 and 7025 with ON at
// 1300. Tests that use it expect "worked 2 lines" and, with a CSV, one row for each line.
constexpr std::string_view kCabrilloLog =
    "START-OF-LOG: 3.0\r\n"
    "QSO: 14025 CW 2024-02-17 1200 8P9ZZ         599 100    W1AW          599 "
    "CT\r\n"
    "QSO:  7025 CW 2024-02-17 1300 8P9ZZ         599 100    VE3AA         599 "
    "ON\r\n"
    "END-OF-LOG:\r\n";

// With --csv the CSV follows the report, and its name the report's; with
// --html the page follows them.
TEST(Run, CountsALogAndWritesItsReport) {
  for (const OutputOptions& outputs :
       {OutputOptions{}, OutputOptions{.csv = true},
        OutputOptions{.html = true},
        OutputOptions{.csv = true, .html = true}}) {
    const std::string what =
        std::string(outputs.csv ? "csv " : "") + (outputs.html ? "html" : "");
    MemoryFileSystem files;
    files.files["w1.log"] = std::string(kCabrilloLog);
    const RunResult result = runWith(files, "w1.log", "", outputs);
    EXPECT_EQ(result.status, kExitComplete) << what;
    EXPECT_EQ(result.console,
              std::string(kBanner) +
                  "\r\n"
                  "file type = Cabrillo\r\n"
                  "\r\n"
                  "\r\n"
                  "Output filename=w1.vwv\r\n" +
                  (outputs.csv ? "CSV filename=w1.csv\r\n" : "") +
                  (outputs.html ? "HTML filename=w1.html\r\n" : "") +
                  "\r\n"
                  "worked 2 lines\r\n")
        << what;
    // Has to come before the look-up by operator[], which would add an empty entry for a missing
    // report and so also upset the file count below.
    ASSERT_EQ(files.files.count("w1.vwv"), 1u);
    EXPECT_NE(files.files["w1.vwv"].find("logfile=w1.log\r\n"),
              std::string::npos);
    EXPECT_EQ(files.files["w1.log"], kCabrilloLog);
    // The log and its report make 2, and each bool adds 0 or 1: with both the CSV and the page
    // asked for, 4 files are expected. A stray extra file fails here.
    EXPECT_EQ(files.files.size(), 2u + outputs.csv + outputs.html) << what;
    if (outputs.csv) {
      // Station and contest stay empty because the log has no header lines that give them. The day
      // column is 1 for 17 February, so it is not the day of the month.
      EXPECT_EQ(
          files.files["w1.csv"],
          "log,station,contest,utc,day,hour,band,band_mhz,state,area,"
          "counted_by,mode,qsos\r\n"
          "w1.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,CW,1\r\n"
          "w1.log,,,2024-02-17T13:00Z,1,13,40m,7.0,ON,VE,exchange,CW,1\r\n");
    }
    if (outputs.html) {
      const std::string& page = files.files["w1.html"];
      EXPECT_TRUE(page.starts_with("<!DOCTYPE html>")) << what;
      EXPECT_NE(page.find("<title>W/VE break-down of w1.log</title>"),
                std::string::npos);
      EXPECT_NE(page.find("data-count=\"1\"><title>CT, 14 MHz: 1 QSO</title>"),
                std::string::npos);
    }
  }
}

TEST(Run, SideFileThatCannotBeMadeStopsWithTheReportWritten) {
  struct Case {
    const char* what;
    std::string logName;
    std::string sideName;  // the CSV or the page
    bool locked;           // the side file, by another process
    OutputOptions outputs;
    const char* console;  // the end of it
  };
  // The names are announced before the failure message, so a name on the console does not mean
  // that its file was made.
  constexpr char kCsvFailed[] =
      "\r\nOutput filename=x.vwv\r\nCSV filename=x.csv\r\n"
      "Cannot make CSV File\r\n";
  constexpr char kHtmlFailed[] =
      "\r\nOutput filename=x.vwv\r\nHTML filename=x.html\r\n"
      "Cannot make HTML File\r\n";
  // A log named like its CSV is never written over; the page's name, one
  // character longer than the log's, never is the log. The page comes
  // after the CSV and is not begun when the CSV fails.
  const Case kCases[] = {
      {"CSV is the log", "x.csv", "x.csv", false, {.csv = true}, kCsvFailed},
      {"CSV locked", "x.log", "x.csv", true, {.csv = true}, kCsvFailed},
      {"page locked", "x.log", "x.html", true, {.html = true}, kHtmlFailed},
      {"CSV locked, page asked for",
       "x.log",
       "x.csv",
       true,
       {.csv = true, .html = true},
       "\r\nOutput filename=x.vwv\r\nCSV filename=x.csv\r\n"
       "HTML filename=x.html\r\nCannot make CSV File\r\n"},
  };
  for (const Case& c : kCases) {
    MemoryFileSystem files;
    files.files[c.logName] = std::string(kCabrilloLog);
    if (c.locked) {
      // The locked file gets content of its own, so that the check at the end of the loop can tell
      // a file left alone from one emptied or replaced.
      files.files[c.sideName] = "an earlier file";
      files.locked.insert(c.sideName);
    }
    const RunResult result = runWith(files, c.logName, "", c.outputs);
    EXPECT_EQ(result.status, kExitStopped) << c.what;
    EXPECT_TRUE(result.console.ends_with(c.console)) << c.what << ":\n"
                                                     << result.console;
    // Only the case with the locked page starts with an x.html. In the others its count must be 0,
    // which for the case that asks for both files shows that the page was not begun after the CSV
    // failed.
    const bool pageBefore = c.locked && c.sideName == "x.html";
    EXPECT_EQ(files.files.count("x.html"), pageBefore ? 1u : 0u) << c.what;
    // The report is written before the side files, so it must be there in each case, even though
    // the run ends with kExitStopped.
    EXPECT_NE(files.files["x.vwv"].find("logfile=" + c.logName),
              std::string::npos)
        << c.what;
    EXPECT_EQ(files.files[c.logName], kCabrilloLog) << c.what;
    if (c.locked) {
      EXPECT_EQ(files.files[c.sideName], "an earlier file") << c.what;
    }
  }
}

TEST(Run, WrongCommandLineOpensNothingAndSaysSoOnErrors) {
  MemoryFileSystem files;
  files.files["w1.log"] = std::string(kCabrilloLog);
  StringByteSink console;
  StringByteSink errors;
  MemoryByteSource input("w1.log\n");
  // Held as std::string because argv needs pointers to writable characters, which string literals
  // do not give. The closing nullptr follows the argv convention and is not counted in the 4
  // passed as argc.
  std::string args[] = {"vwv", "w1.log", "--csv", "--bogus"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                  args[3].data(), nullptr};
  EXPECT_EQ(runCommandLine(4, argv, {console, input, files}, errors),
            kExitUsage);
  EXPECT_EQ(console.text, "");
  EXPECT_EQ(errors.text,
            "vwv: unrecognized option '--bogus'\r\nTry 'vwv --help'.\r\n");
  // The log named on the line exists and --csv is valid, so a run that started before the whole
  // line was checked would show up here as an open.
  EXPECT_EQ(files.opens, 0);
  EXPECT_EQ(files.files.size(), 1u);
}

// Standard error, when it cannot be written.
class ClosedErrors : public ByteSink {
 public:
  // Throws on the first write, so a caller that lets the IoError through cannot return
  // kExitComplete.
  void write(std::string_view) override {
    throw IoError(IoError::Op::kWrite, EPIPE);
  }
};

// Only the line with CT names a state, 1 of 3, which is fewer than half. The other two received
// 0001 and 0014, hence "a number (2)" in the note.
TEST(Run, NotesOnErrorsWhenFewerThanHalfTheLinesNameAState) {
  // Serial numbers and one state, as in a contest whose exchange holds no
  // state.
  const std::string log =
      "START-OF-LOG: 3.0\n"
      "QSO: 14025 CW 2025-05-24 0000 K1AA 599 0001 HG3A 599 0001\n"
      "QSO: 14025 CW 2025-05-24 0001 K1AA 599 0002 W1AW 599 CT\n"
      "QSO: 14025 CW 2025-05-24 0002 K1AA 599 0003 ME6W 599 0014\n";
  MemoryFileSystem quiet;
  quiet.files["x.log"] = log;
  // The baseline: the same log without an error sink. The later runs must match its console and
  // report exactly, which shows that the note goes to the error sink alone.
  const RunResult withoutNote = runWith(quiet, "x.log");
  ASSERT_TRUE(withoutNote.console.ends_with("\r\nworked 3 lines\r\n"));

  std::string args[] = {"vwv", "x.log"};
  char* argv[] = {args[0].data(), args[1].data(), nullptr};
  MemoryFileSystem files;
  files.files["x.log"] = log;
  StringByteSink console;
  StringByteSink errors;
  MemoryByteSource input("");
  EXPECT_EQ(runCommandLine(2, argv, {console, input, files}, errors),
            kExitComplete);
  EXPECT_EQ(console.text, withoutNote.console);
  EXPECT_EQ(files.files["x.vwv"], quiet.files["x.vwv"]);
  EXPECT_EQ(errors.text,
            "vwv: 1 of 3 QSO lines name a W/VE state, province or section; "
            "the other 2 most often send: a number (2)\r\n");

  // A note that cannot be written changes nothing.
  ClosedErrors closed;
  StringByteSink console2;
  EXPECT_EQ(runCommandLine(2, argv, {console2, input, files}, closed),
            kExitComplete);
  EXPECT_EQ(console2.text, withoutNote.console);

  // A run that stops before its closing count writes none.
  MemoryFileSystem stopped;
  // A log called x.vwv has the name of its own report, so the run stops when it comes to make the
  // report, before the closing count.
  stopped.files["x.vwv"] = log;
  args[1] = "x.vwv";
  // Assigning to args[1] may move its characters to another buffer, so the pointer in argv has to
  // be taken again.
  argv[1] = args[1].data();
  StringByteSink console3;
  StringByteSink errors3;
  EXPECT_EQ(runCommandLine(2, argv, {console3, input, stopped}, errors3),
            kExitStopped);
  EXPECT_EQ(errors3.text, "");
}

// The fixture gives cause for three notes in one run, and the full comparison fixes their order:
// the exchange note (1 + 11 = 12 lines), the bands without a chart, then the charts by call sign.
TEST(Run, NotesTheChartsByCallSignAfterTheExchangesNote) {
  std::string args[] = {"vwv", "call_signs.log"};
  char* argv[] = {args[0].data(), args[1].data(), nullptr};
  MemoryFileSystem files;
  files.files["call_signs.log"] = readSourceFile("tests/data/call_signs.log");
  StringByteSink console;
  StringByteSink errors;
  MemoryByteSource input("");
  EXPECT_EQ(runCommandLine(2, argv, {console, input, files}, errors),
            kExitComplete);
  EXPECT_EQ(errors.text,
            "vwv: 1 of 12 QSO lines name a W/VE state, province or section; "
            "the other 11 most often send: a number (11)\r\n"
            "vwv: 1 QSO lines are on bands the charts do not show; 6 m (1)\r\n"
            "vwv: the charts by call sign count 9 QSO lines with a W/VE call; "
            "their areas W1 to W0 come from each call's digit, not from where "
            "the station is\r\n");
}

TEST(Run, AsksForTheLogNameWithoutAnArgument) {
  MemoryFileSystem files;
  files.files["my log.txt"] = "vExo for Windows \r\n";
  // The typed name ends at the line break: the blank inside it is kept, and "more" on the next
  // line is not part of it.
  const RunResult result = runWith(files, std::nullopt, "my log.txt\r\nmore");
  EXPECT_EQ(result.status, kExitComplete);
  EXPECT_EQ(result.console.substr(0, kBanner.size() + 21),
            std::string(kBanner) + "\r\nlog file name??\r\n\r\n");
  EXPECT_NE(result.console.find("file type = vexo(ALL)\r\n"),
            std::string::npos);
  // The report's name swaps the log's extension for .vwv and keeps the rest, blank included.
  EXPECT_NE(result.console.find("Output filename=my log.vwv\r\n"),
            std::string::npos);
  EXPECT_EQ(files.files.count("my log.vwv"), 1u);
}

// Typed input without an end, like /dev/zero on standard input.
class EndlessSource : public ByteSource {
 public:
  // Fills the whole buffer each time and never returns 0, so the reader of the name must set its
  // own limit; without one the test would not end.
  std::size_t read(char* dst, std::size_t capacity) override {
    std::fill_n(dst, capacity, 'x');
    return capacity;
  }
};

TEST(Run, EndlessTypedNameIsALogThatCannotBeOpened) {
  MemoryFileSystem files;
  StringByteSink console;
  EndlessSource input;
  EXPECT_EQ(runVwv(std::nullopt, {console, input, files}), kExitStopped);
  EXPECT_TRUE(console.text.ends_with(
      "\r\nCannot open log file!\r\n file type = unknown ! \r\n"));
}

TEST(Run, StopsEarlyWithAMessageAndExitStatusOne) {
  // Each case must stop before any report is made. The first two cannot open the log and say so;
  // the other three open it but find no signature, so only the line about the file type appears.
  struct Case {
    const char* name;
    std::string log;  // empty: no such file
    bool locked;
    std::string expectedAfterBanner;
  };
  const Case kCases[] = {
      {"missing log", "", false,
       "\r\nCannot open log file!\r\n file type = unknown ! \r\n"},
      {"log locked by another process", std::string(kCabrilloLog), true,
       "\r\nCannot open log file!\r\n file type = unknown ! \r\n"},
      {"no signature", "just\r\ntext\r\n", false,
       "\r\n file type = unknown ! \r\n"},
      {"header table", "mon day time  callsign  MHz\r\n", false,
       "\r\n file type = unknown ! \r\n"},
      {"only empty and blank lines", "\r\n \t \r\n\n  \r\n", false,
       "\r\n file type = unknown ! \r\n"},
  };
  for (const Case& c : kCases) {
    MemoryFileSystem files;
    if (!c.log.empty()) files.files["x.log"] = c.log;
    if (c.locked) files.locked.insert("x.log");
    const RunResult result = runWith(files, "x.log");
    EXPECT_EQ(result.status, kExitStopped) << c.name;
    EXPECT_EQ(result.console, std::string(kBanner) + c.expectedAfterBanner)
        << c.name;
    EXPECT_EQ(files.files.count("x.vwv"), 0u) << c.name;
    // Skipped for the missing log, where operator[] would create the very file that should not
    // exist.
    if (!c.log.empty()) {
      EXPECT_EQ(files.files["x.log"], c.log) << c.name;
    }
  }
}

TEST(Run, NeverWritesTheReportOverTheLog) {
  MemoryFileSystem files;
  files.files["x.vwv"] = std::string(kCabrilloLog);
  const RunResult result = runWith(files, "x.vwv");
  EXPECT_EQ(result.status, kExitStopped);
  EXPECT_TRUE(result.console.ends_with(
      "Output filename=x.vwv\r\nCannot make Output File\r\n"));
  EXPECT_EQ(files.files["x.vwv"], kCabrilloLog);
}

// Both names are announced, then the report fails because it would replace the log. The CSV must
// not be made after that, although its own name is free.
TEST(Run, ReportThatCannotBeMadeStopsBeforeTheCsv) {
  MemoryFileSystem files;
  files.files["x.vwv"] = std::string(kCabrilloLog);
  const RunResult result = runWith(files, "x.vwv", "", {.csv = true});
  EXPECT_EQ(result.status, kExitStopped);
  EXPECT_TRUE(
      result.console.ends_with("Output filename=x.vwv\r\nCSV filename=x.csv\r\n"
                               "Cannot make Output File\r\n"));
  EXPECT_EQ(files.files.count("x.csv"), 0u);
  EXPECT_EQ(files.files["x.vwv"], kCabrilloLog);
}

// Files whose names are one file in any letter case, as on a file system
// that folds case, where no name is known for the same file before it is
// there.
class CaseFoldingFiles : public MemoryFileSystem {
 public:
  // Folds the name a file is written under, so that "X.VWV" lands on the entry "x.vwv". The log's
  // name is passed on as it is, so a test has to store its log under a lower-case name.
  bool replaceReport(const std::string& logName, const std::string& reportName,
                     std::string_view report, OutputName kind) override {
    return MemoryFileSystem::replaceReport(logName, folded(reportName), report,
                                           kind);
  }
  // Folding here gives both spellings the same id once the file exists, which is how the run can
  // notice that two names mean one file.
  std::optional<FileId> fileId(const std::string& name,
                               bool followLinks) override {
    return MemoryFileSystem::fileId(folded(name), followLinks);
  }

 private:
  static std::string folded(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return name;
  }
};

TEST(Run, CsvFileNeverReplacesAnOutputOfTheRunHoweverSpelt) {
  CaseFoldingFiles files;
  files.files["x.log"] = std::string(kCabrilloLog);
  // The report x.vwv is made first, and the CSV is then asked for under another spelling of that
  // name. Comparing the names as text would miss the clash and let the CSV replace the report.
  const RunResult result = runWith(files, "x.log", "", {.csvFile = "X.VWV"});
  EXPECT_EQ(result.status, kExitStopped);
  EXPECT_TRUE(
      result.console.ends_with("\r\nCSV filename=X.VWV\r\n"
                               "Cannot make CSV File\r\n"))
      << result.console;
  // The report stays, not the CSV.
  EXPECT_NE(files.files["x.vwv"].find("Vexo Break Down"), std::string::npos);
  // Just the log and the report: no separate entry "X.VWV" was added.
  EXPECT_EQ(files.files.size(), 2u);
}

// As a watch runs a log again: the others are not run, their outputs stay
// theirs and their rows stay in the run's one CSV.
TEST(Run, RunsOneLogOfARunAgain) {
  // Adds a third QSO just before END-OF-LOG, the only place where "END" occurs, so the changed
  // b.log must count 3 lines instead of 2.
  const std::string longer = std::string(kCabrilloLog)
                                 .insert(kCabrilloLog.rfind("END"),
                                         "QSO: 21025 CW 2024-02-17 1400 8P9ZZ  "
                                         "       599 100    K6AA          599 "
                                         "CA\r\n");
  const std::vector<std::string> names = {"a.log", "b.log", "a.log"};
  const OutputOptions outputs{.csvFile = "all.csv"};
  MemoryByteSource input("");
  MemoryFileSystem files;
  files.files["a.log"] = files.files["b.log"] = std::string(kCabrilloLog);
  StringByteSink console;
  Console loud(console);
  // Handed to each runLogs call on these files. The run of one log takes the rows of the logs it
  // leaves out from here, so it must be the vector that the full run filled.
  std::vector<LogOutcome> outcomes;
  // The second a.log has the first one's outputs.
  EXPECT_EQ(runLogs(names, {console, input, files}, outputs, loud, outcomes),
            kExitStopped);

  files.files["b.log"] = longer;
  // With its report removed, a second run of a.log would show, because a.vwv would come back.
  files.files.erase("a.vwv");
  StringByteSink stops;
  // This console stays empty after a log that completes and gets a single line from one that
  // stops, as the two checks of `stops` show.
  Console quiet(stops, Console::Clock::now, true);
  // Position 1 is b.log. The status is kExitComplete although the second a.log stopped in the full
  // run, because only the logs run now, and the shared CSV, count towards it.
  EXPECT_EQ(runLogs(names, {stops, input, files}, outputs, quiet, outcomes,
                    {.only = 1}),
            kExitComplete);
  EXPECT_EQ(stops.text, "");
  EXPECT_EQ(outcomes[1].worked, 3u);
  EXPECT_EQ(files.files.count("a.vwv"), 0u);
  // A full run over the changed logs in a new file system gives the expected bytes. If the run of
  // b.log alone lost or reordered the rows of a.log, all.csv would differ. The status of this run
  // is not checked; the repeated a.log stops it as before.
  MemoryFileSystem fresh;
  fresh.files["a.log"] = std::string(kCabrilloLog);
  fresh.files["b.log"] = longer;
  std::vector<LogOutcome> freshOutcomes;
  runLogs(names, {console, input, fresh}, outputs, loud, freshOutcomes);
  EXPECT_EQ(files.files["all.csv"], fresh.files["all.csv"]);
  EXPECT_EQ(files.files["b.vwv"], fresh.files["b.vwv"]);

  // Position 2 is the repeated a.log. It must still stop although a.vwv is no longer on the file
  // system and the first a.log is not run in this call, so the clash is found from the names of
  // the logs left out and not from existing files.
  EXPECT_EQ(runLogs(names, {stops, input, files}, outputs, quiet, outcomes,
                    {.only = 2}),
            kExitStopped);
  EXPECT_EQ(stops.text,
            "a.log not read: its output a.vwv is that of a.log\r\n");
}

TEST(Run, ReportsEmptyChartsForACabrilloLogWithoutQsoLines) {
  MemoryFileSystem files;
  files.files["none.log"] = "START-OF-LOG: 3.0\r\nEND-OF-LOG:\r\n";
  const RunResult result = runWith(files, "none.log");
  EXPECT_EQ(result.status, kExitComplete);
  EXPECT_TRUE(result.console.ends_with("\r\nworked 0 lines\r\n"));
  // The report ends right after the heading of its last chart: with no QSO there are no rows below
  // it.
  EXPECT_TRUE(
      files.files["none.vwv"].ends_with(" W.VE Area Time Chart \r\n\r\n"));
}

TEST(Run, CountsALargeLogWithoutWrapping) {
  std::string log = "START-OF-LOG: 3.0\n";
  // More than 16 bits can hold: a counter of that size would show 100000 - 65536 = 34464. The six
  // digits also test cells wider than usual.
  constexpr int kQsos = 100000;
  for (int i = 0; i < kQsos; ++i) {
    log +=
        "QSO: 14025 CW 2024-02-17 1200 8P9ZZ         599 100    W1AW          "
        "599 CT\n";
  }
  MemoryFileSystem files;
  files.files["big.log"] = log;
  const RunResult result = runWith(files, "big.log");
  EXPECT_EQ(result.status, kExitComplete);
  EXPECT_TRUE(result.console.ends_with("\r\nworked 100000 lines\r\n"));
  const std::string& report = files.files["big.vwv"];
  // All QSOs fall in one cell, so the cell, the row total and both sums below must read 100000.
  // Empty cells show "-" in a state's row but 0 in the Sum row.
  EXPECT_NE(
      report.find("\r\nCT |   -     -     -  100000     -     -  |100000"),
      std::string::npos);
  EXPECT_NE(
      report.find("\r\nSum|   0     0     0  100000     0     0    100000"),
      std::string::npos);
}

TEST(Run, CountsOnlyTheQsoLinesAfterTheSignatureLine) {
  struct Case {
    const char* name;
    std::string log;
    std::string twin;  // a log that must give the same report and console
    std::string worked;
  };
  // Has no line break at its end, so the case of one QSO line also tests a last line that is not
  // terminated; its twin differs only by that line break.
  const std::string vexoQso =
      "2024-03-02 00:01 K1ZVQ        59          59  NH      *     *     14   "
      "SSB ";
  const std::string vexoLog = "vExo for Windows  Ver 5.2\r\n" + vexoQso;
  const std::string cabrilloWithout = "START-OF-LOG: 3.0\r\nEND-OF-LOG:\r\n";
  const Case kCases[] = {
      {"a byte order mark and an empty line before a Cabrillo log",
       "\xEF\xBB\xBF\r\n" + std::string(kCabrilloLog),
       std::string(kCabrilloLog), "worked 2 lines"},
      {"a junk line before a Vexo export", "From: W1AW\r\n" + vexoLog, vexoLog,
       "worked 1 lines"},
      {"a Vexo export of one QSO line", vexoLog, vexoLog + "\r\n",
       "worked 1 lines"},
      {"a Vexo export of its first line only", "vExo for Windows \r\n",
       cabrilloWithout, "worked 0 lines"},
  };
  for (const Case& c : kCases) {
    MemoryFileSystem files;
    files.files["x.log"] = c.log;
    const RunResult result = runWith(files, "x.log");
    MemoryFileSystem twinFiles;
    // Both logs must have the same name, because the report contains it in its "logfile=" line.
    twinFiles.files["x.log"] = c.twin;
    EXPECT_EQ(runWith(twinFiles, "x.log").status, kExitComplete) << c.name;
    EXPECT_EQ(result.status, kExitComplete) << c.name;
    EXPECT_TRUE(result.console.ends_with("\r\n\r\n" + c.worked + "\r\n"))
        << c.name << ":\n"
        << result.console;
    EXPECT_EQ(files.files.count("x.vwv"), 1u) << c.name;
    // Compares inside EXPECT_TRUE so that a failure prints the case's name and not two whole
    // reports.
    EXPECT_TRUE(files.files["x.vwv"] == twinFiles.files["x.vwv"]) << c.name;
  }
}

// Whole reports of fixture logs, byte for byte. Set VWV_UPDATE_GOLDEN=1 to
// rewrite the golden files after a deliberate change of the report.
TEST(Run, ReportsMatchTheirGoldenFiles) {
  struct Case {
    std::string log;     // path below the source tree
    std::string golden;  // path below the source tree
    std::string worked;
  };
  const Case kCases[] = {
      {"examples/sample_cabrillo.log", "tests/data/sample_cabrillo.vwv",
       "worked 40 lines"},
      {"examples/sample_vexo.txt", "tests/data/sample_vexo.vwv",
       "worked 40 lines"},
      {"tests/data/late_start.log", "tests/data/late_start.vwv",
       "worked 12 lines"},
      // An hour of 104 QSOs on 14 MHz widens that band's cells; 7 MHz, with
      // 99 at most, keeps its three-character cells.
      {"tests/data/busy_hours.log", "tests/data/busy_hours.vwv",
       "worked 222 lines"},
      // A CQ WW log: its charts by call sign, worked out by hand, follow.
      {"tests/data/call_signs.log", "tests/data/call_signs.vwv",
       "worked 12 lines"},
  };
  // Any value turns updating on, even an empty one or 0, because only the variable's presence is
  // tested.
  const bool update = std::getenv("VWV_UPDATE_GOLDEN") != nullptr;
  for (const Case& c : kCases) {
    // The directory is cut off because the report shows the log's name as it was given; a path
    // here would end up in the golden file.
    const std::string name = c.log.substr(c.log.rfind('/') + 1);
    MemoryFileSystem files;
    files.files[name] = readSourceFile(c.log);
    const RunResult result = runWith(files, name);
    EXPECT_EQ(result.status, kExitComplete) << c.log;
    EXPECT_TRUE(result.console.ends_with("\r\n\r\n" + c.worked + "\r\n"))
        << c.log << ":\n"
        << result.console;
    // Dropping 4 characters removes ".log" or ".txt", so sample_vexo.txt gives sample_vexo.vwv. A
    // fixture with a longer or shorter extension would be looked up under a wrong name.
    const std::string& report =
        files.files[name.substr(0, name.size() - 4) + ".vwv"];
    // The temporary stream closes at the end of this statement, so the comparison below already
    // reads the new golden file and passes. Binary mode keeps the report's CR LF line ends as they
    // are on every platform.
    if (update) std::ofstream(sourcePath(c.golden), std::ios::binary) << report;
    EXPECT_EQ(report, readSourceFile(c.golden)) << c.log;
  }
}

// A log split into its lines, to be put together again with changes.
struct LogLines {
  std::vector<std::string> lines;
  bool cabrillo;

  // True for the lines that hold QSOs: Cabrillo lines that begin with
  // "QSO:", and every line after the first of a Vexo export.
  bool isQso(std::size_t i) const {
    return cabrillo ? lines[i].starts_with("QSO:") : i > 0;
  }
};

LogLines splitLog(std::string_view bytes) {
  // Whatever does not begin with START-OF-LOG: is taken for a Vexo export, so a Cabrillo sample
  // must have its signature at the very first byte.
  LogLines log{{}, bytes.starts_with("START-OF-LOG:")};
  while (!bytes.empty()) {
    // Without a further line break find gives npos, and the minimum turns that into the rest of
    // the bytes. "a\r\nb" thus gives the lines "a" and "b", and "a\n" gives "a" alone, without an
    // empty line after it.
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string line(bytes.substr(0, end));
    if (line.ends_with('\r')) line.pop_back();
    log.lines.push_back(std::move(line));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return log;
}

// The lines joined again, each line followed by the next of `breaks` in
// turn, the last one by `lastBreak`.
std::string joinLines(const std::vector<std::string>& lines,
                      const std::vector<std::string_view>& breaks,
                      std::string_view lastBreak) {
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    bytes += i + 1 < lines.size() ? breaks[i % breaks.size()] : lastBreak;
  }
  return bytes;
}

// The log with `change` applied to each QSO line, LF line ends.
std::string changeQsoLines(
    const LogLines& log,
    const std::function<std::string(const std::string&)>& change) {
  std::vector<std::string> lines = log.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (log.isQso(i)) lines[i] = change(lines[i]);
  }
  return joinLines(lines, {"\n"}, "\n");
}

// `line` with every run of blanks after "QSO:" replaced by `blanks`.
std::string replaceBlankRuns(const std::string& line, std::string_view blanks) {
  // Copies the tag of four characters unchanged. With a TAB as `blanks`, "QSO:  7025 CW" becomes
  // "QSO:", TAB, "7025", TAB, "CW".
  std::string changed = line.substr(0, 4);
  // The loop has no step of its own: a copied character moves i by one, and a run of blanks moves
  // it past the whole run, so each run yields `blanks` once.
  for (std::size_t i = 4; i < line.size();) {
    if (line[i] != ' ' && line[i] != '\t') {
      changed += line[i++];
      continue;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    changed += blanks;
  }
  return changed;
}

// Changes only the ASCII letters A to Z, whatever the locale, and leaves other bytes as they are.
std::string lowerCase(const std::string& line) {
  std::string text = line;
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

// The ways editors, mail programs and loggers change a log without changing
// its QSOs.
struct LogChange {
  const char* name;
  // False for the changes that shift or overwrite fixed columns, among others; those are tried on
  // Cabrillo logs only.
  bool keepsColumns;  // applies to a fixed-column Vexo export too
  std::function<std::string(const LogLines&)> apply;
};

const std::vector<LogChange>& logChanges() {
  const auto lf = [](const LogLines& log) {
    return joinLines(log.lines, {"\n"}, "\n");
  };
  // Built once and kept for the whole program, which is why the entries capture `lf` by copy: a
  // reference would dangle after the first call returns.
  static const std::vector<LogChange> kChanges = {
      {"byte order mark", true,
       [lf](const LogLines& log) { return "\xEF\xBB\xBF" + lf(log); }},
      {"an empty line before", true,
       [lf](const LogLines& log) { return "\r\n" + lf(log); }},
      {"three empty or blank lines before", true,
       [lf](const LogLines& log) { return "\n \t \r\n\t\n" + lf(log); }},
      {"a line of text and an empty line before", true,
       [lf](const LogLines& log) { return "Here is my log:\n\n" + lf(log); }},
      {"CR LF line ends", true,
       [](const LogLines& log) {
         return joinLines(log.lines, {"\r\n"}, "\r\n");
       }},
      {"CR-only line ends", true,
       [](const LogLines& log) { return joinLines(log.lines, {"\r"}, "\r"); }},
      {"mixed line ends", true,
       [](const LogLines& log) {
         // The breaks take turns, so LF, CR LF and a lone CR all occur within one log of four
         // lines or more.
         return joinLines(log.lines, {"\n", "\r\n", "\r"}, "\r\n");
       }},
      {"a Ctrl-Z after the last line", true,
       [lf](const LogLines& log) { return lf(log) + "\x1a"; }},
      {"no final line break", true,
       [](const LogLines& log) { return joinLines(log.lines, {"\n"}, ""); }},
      {"trailing blanks", true,
       [](const LogLines& log) {
         std::vector<std::string> lines = log.lines;
         for (std::string& line : lines) line += " \t  ";
         return joinLines(lines, {"\n"}, "\n");
       }},
      {"TABs between fields", false,
       [](const LogLines& log) {
         return changeQsoLines(log, [](const std::string& line) {
           return replaceBlankRuns(line, "\t");
         });
       }},
      {"two blanks between fields", false,
       [](const LogLines& log) {
         return changeQsoLines(log, [](const std::string& line) {
           return replaceBlankRuns(line, "  ");
         });
       }},
      {"lower-case qso:", false,
       [](const LogLines& log) {
         return changeQsoLines(log, [](const std::string& line) {
           // Overwrites the first four characters, which in a Vexo line are part of the date, so
           // this change must not reach such a log.
           return "qso:" + line.substr(4);
         });
       }},
      {"QSO lines in lower case", true,
       [](const LogLines& log) { return changeQsoLines(log, lowerCase); }},
      {"empty lines between the lines", false,
       [](const LogLines& log) {
         return joinLines(log.lines, {"\n\n"}, "\n");
       }},
  };
  return kChanges;
}

// Runs the log at `path` and every change of it that applies; each must give
// the same console and the same report as the log itself.
void expectChangesCountTheSame(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::optional<std::string> bytes = readFile(path);
  // A failed ASSERT leaves only this function, so the callers' loops still go on to the next log.
  ASSERT_TRUE(bytes) << path;
  MemoryFileSystem original;
  original.files[name] = *bytes;
  const RunResult expected = runWith(original, name);
  ASSERT_EQ(expected.status, kExitComplete) << name;
  // Expects an extension of three letters, as the fixtures have.
  const std::string reportName = name.substr(0, name.size() - 4) + ".vwv";
  const LogLines log = splitLog(*bytes);
  for (const LogChange& change : logChanges()) {
    if (!log.cabrillo && !change.keepsColumns) continue;
    // A new file system for each change, so that a report left by an earlier change cannot stand
    // in for one that was not written.
    MemoryFileSystem files;
    files.files[name] = change.apply(log);
    const RunResult result = runWith(files, name);
    EXPECT_EQ(result.status, kExitComplete) << name << ", " << change.name;
    EXPECT_EQ(result.console, expected.console) << name << ", " << change.name;
    EXPECT_TRUE(files.files[reportName] == original.files[reportName])
        << name << ", " << change.name;
  }
}

TEST(ChangedLogs, SamplesCountAsTheyDidBeforeTheChange) {
  for (const char* sample :
       {"examples/sample_cabrillo.log", "examples/sample_vexo.txt",
        "tests/data/late_start.log"})
    expectChangesCountTheSame(sourcePath(sample));
}

// The real contest logs beside the repository, which a clone may lack.
TEST(ChangedLogs, RealLogsCountAsTheyDidBeforeTheChange) {
  const std::filesystem::path dir = sourcePath("../shared/real-logs");
  // A missing folder skips the test, but a folder that is there without a .log file fails it, so
  // that the test cannot pass without having run anything.
  if (!std::filesystem::is_directory(dir))
    GTEST_SKIP() << dir << " is not there";
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".log") logs.push_back(entry.path());
  }
  ASSERT_FALSE(logs.empty()) << "no logs in " << dir;
  // A directory iterator gives its entries in no set order; sorting makes the order of the runs
  // and of any failures repeatable.
  std::sort(logs.begin(), logs.end());
  for (const std::filesystem::path& path : logs)
    expectChangesCountTheSame(path);
}

}  // namespace
}  // namespace vwv
