#include "driver/run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"

namespace vwv {
namespace {

constexpr std::string_view kBanner =
    "Vexo Break Down W/VE Count Ver 0.8 \r\n"
    "QSOs with W/VE stations by state, band, day and hour\r\n";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct RunResult {
  int status;
  std::string console;
};

RunResult runWith(MemoryFileSystem& files,
                  const std::optional<std::string>& argument,
                  std::string_view typed = "",
                  const OutputOptions& outputs = {}) {
  StringByteSink console;
  MemoryByteSource input(typed);
  const int status = runVwv(argument, {console, input, files}, outputs);
  return {status, console.text};
}

constexpr std::string_view kCabrilloLog =
    "START-OF-LOG: 3.0\r\n"
    "QSO: 14025 CW 2024-02-17 1200 8P9ZZ         599 100    W1AW          599 "
    "CT\r\n"
    "QSO:  7025 CW 2024-02-17 1300 8P9ZZ         599 100    VE3AA         599 "
    "ON\r\n"
    "END-OF-LOG:\r\n";

// With --csv the CSV follows the report, and its name the report's.
TEST(Run, CountsALogAndWritesItsReport) {
  for (const bool csv : {false, true}) {
    MemoryFileSystem files;
    files.files["w1.log"] = std::string(kCabrilloLog);
    const RunResult result = runWith(files, "w1.log", "", {.csv = csv});
    EXPECT_EQ(result.status, kExitComplete);
    EXPECT_EQ(result.console, std::string(kBanner) +
                                  "\r\n"
                                  "file type = Cabrillo\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "Output filename=w1.vwv\r\n" +
                                  (csv ? "CSV filename=w1.csv\r\n" : "") +
                                  "\r\n"
                                  "worked 2 lines\r\n");
    ASSERT_EQ(files.files.count("w1.vwv"), 1u);
    EXPECT_NE(files.files["w1.vwv"].find("logfile=w1.log\r\n"),
              std::string::npos);
    EXPECT_EQ(files.files["w1.log"], kCabrilloLog);
    EXPECT_EQ(files.files.size(), csv ? 3u : 2u);
    if (csv) {
      EXPECT_EQ(files.files["w1.csv"],
                "day,hour,band_mhz,state,area,qsos\r\n"
                "1,12,14,CT,W1,1\r\n"
                "1,13,7,ON,VE,1\r\n");
    }
  }
}

TEST(Run, CsvThatCannotBeMadeStopsWithTheReportWritten) {
  struct Case {
    const char* what;
    std::string logName;
    std::string csvName;
    bool locked;  // the CSV, by another process
  };
  // A log named like its CSV is never written over.
  const Case kCases[] = {{"CSV is the log", "x.csv", "x.csv", false},
                         {"CSV locked", "x.log", "x.csv", true}};
  for (const Case& c : kCases) {
    MemoryFileSystem files;
    files.files[c.logName] = std::string(kCabrilloLog);
    if (c.locked) {
      files.files[c.csvName] = "an earlier csv";
      files.locked.insert(c.csvName);
    }
    const RunResult result = runWith(files, c.logName, "", {.csv = true});
    EXPECT_EQ(result.status, kExitStopped) << c.what;
    EXPECT_TRUE(result.console.ends_with(
        "\r\nOutput filename=x.vwv\r\nCSV filename=x.csv\r\n"
        "Cannot make CSV File\r\n"))
        << c.what << ":\n"
        << result.console;
    EXPECT_NE(files.files["x.vwv"].find("logfile=" + c.logName),
              std::string::npos)
        << c.what;
    EXPECT_EQ(files.files[c.logName], kCabrilloLog) << c.what;
    if (c.locked) {
      EXPECT_EQ(files.files[c.csvName], "an earlier csv") << c.what;
    }
  }
}

TEST(Run, WrongCommandLineOpensNothingAndSaysSoOnErrors) {
  MemoryFileSystem files;
  files.files["w1.log"] = std::string(kCabrilloLog);
  StringByteSink console;
  StringByteSink errors;
  MemoryByteSource input("w1.log\n");
  std::string args[] = {"vwv", "w1.log", "--csv", "--bogus"};
  char* argv[] = {args[0].data(), args[1].data(), args[2].data(),
                  args[3].data(), nullptr};
  EXPECT_EQ(runCommandLine(4, argv, {console, input, files}, errors),
            kExitUsage);
  EXPECT_EQ(console.text, "");
  EXPECT_EQ(errors.text,
            "vwv: unrecognized option '--bogus'\r\nTry 'vwv --help'.\r\n");
  EXPECT_EQ(files.opens, 0);
  EXPECT_EQ(files.files.size(), 1u);
}

TEST(Run, AsksForTheLogNameWithoutAnArgument) {
  MemoryFileSystem files;
  files.files["my log.txt"] = "vExo for Windows \r\n";
  const RunResult result = runWith(files, std::nullopt, "my log.txt\r\nmore");
  EXPECT_EQ(result.status, kExitComplete);
  EXPECT_EQ(result.console.substr(0, kBanner.size() + 21),
            std::string(kBanner) + "\r\nlog file name??\r\n\r\n");
  EXPECT_NE(result.console.find("file type = vexo(ALL)\r\n"),
            std::string::npos);
  EXPECT_NE(result.console.find("Output filename=my log.vwv\r\n"),
            std::string::npos);
  EXPECT_EQ(files.files.count("my log.vwv"), 1u);
}

// Typed input without an end, like /dev/zero on standard input.
class EndlessSource : public ByteSource {
 public:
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

TEST(Run, ReportsEmptyChartsForACabrilloLogWithoutQsoLines) {
  MemoryFileSystem files;
  files.files["none.log"] = "START-OF-LOG: 3.0\r\nEND-OF-LOG:\r\n";
  const RunResult result = runWith(files, "none.log");
  EXPECT_EQ(result.status, kExitComplete);
  EXPECT_TRUE(result.console.ends_with("\r\nworked 0 lines\r\n"));
  EXPECT_TRUE(
      files.files["none.vwv"].ends_with(" W.VE Area Time Chart \r\n\r\n"));
}

TEST(Run, CountsALargeLogWithoutWrapping) {
  std::string log = "START-OF-LOG: 3.0\n";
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
  EXPECT_NE(
      report.find("\r\nCT |   -     -     -  100000     -     -  |100000"),
      std::string::npos);
  EXPECT_NE(
      report.find("\r\nSum|   0     0     0  100000     0     0    100000"),
      std::string::npos);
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
  };
  const bool update = std::getenv("VWV_UPDATE_GOLDEN") != nullptr;
  for (const Case& c : kCases) {
    const std::string root = VWV_SOURCE_DIR "/";
    const std::string name = c.log.substr(c.log.rfind('/') + 1);
    MemoryFileSystem files;
    files.files[name] = readFile(root + c.log);
    const RunResult result = runWith(files, name);
    EXPECT_EQ(result.status, kExitComplete) << c.log;
    EXPECT_TRUE(result.console.ends_with("\r\n\r\n" + c.worked + "\r\n"))
        << c.log << ":\n"
        << result.console;
    const std::string& report =
        files.files[name.substr(0, name.size() - 4) + ".vwv"];
    if (update) std::ofstream(root + c.golden, std::ios::binary) << report;
    EXPECT_EQ(report, readFile(root + c.golden)) << c.log;
  }
}

}  // namespace
}  // namespace vwv
