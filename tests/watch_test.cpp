// vwv --watch on the real binary: a log that a logger writes in steps, some
// of which end in the middle of a line or a record, one that is replaced by
// a rename, rewritten, removed and made again, and a watch that SIGTERM
// ends in the middle of an update. After each change the outputs must be
// those of a fresh run on what is complete of the log, and the console must
// have one line for it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "tests/temp_dir.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

constexpr char kWatching[] = "watching for changes until Ctrl-C";

const char* const kStates[] = {"CT", "NY", "ON", "CA", "TX", "MA", "BC", "FL"};

std::string cabrilloQso(int i) {
  static const char* const kBands[] = {"14025", "21031", " 7012", " 3520"};
  char line[128];
  std::snprintf(line, sizeof line,
                "QSO: %s CW 2024-02-17 %02d%02d 8P9ZZ         599 100    "
                "W1XQV         599 %-7s0\r\n",
                kBands[i % 4], i / 60 % 24, i % 60, kStates[i % 8]);
  return line;
}

// Every other record has a line of its own for each field, as some loggers
// write them.
std::string adifQso(int i) {
  static const char* const kBands[] = {"20m", "15m", "40m", "80m"};
  const std::string between = i % 2 == 0 ? " " : "\r\n";
  char time[8];
  std::snprintf(time, sizeof time, "%02d%02d", i / 60 % 24, i % 60);
  return "<CALL:5>W1XQV" + between + "<BAND:3>" + kBands[i % 4] + between +
         "<QSO_DATE:8>20240217" + between + "<TIME_ON:4>" + time + between +
         "<STATE:2>" + kStates[i % 8] + between + "<EOR>\r\n";
}

constexpr char kCabrilloHead[] =
    "START-OF-LOG: 3.0\r\nCALLSIGN: 8P9ZZ\r\nCONTEST: ARRL-DX-CW\r\n";
constexpr char kAdifHead[] = "by hand\r\n<ADIF_VER:5>3.1.4\r\n<EOH>\r\n";

std::string cabrilloLog(int from, int to) {
  std::string log = kCabrilloHead;
  for (int i = from; i < to; ++i) log += cabrilloQso(i);
  return log;
}

// What a fresh run of `vwv --csv --html a.log` makes of the log `log`.
struct FreshRun {
  std::string console;
  std::string report;
  std::string csv;
  std::string page;
  std::string worked;  // the N of its closing "worked N lines"
};

FreshRun freshRun(const std::string& log) {
  MemoryFileSystem files;
  files.files["a.log"] = log;
  StringByteSink console;
  MemoryByteSource input("");
  EXPECT_EQ(runVwv(std::string("a.log"), {console, input, files},
                   {.csv = true, .html = true}),
            kExitComplete);
  std::smatch worked;
  EXPECT_TRUE(std::regex_search(console.text, worked,
                                std::regex("worked (\\d+) lines\r\n$")));
  return {console.text, files.files["a.vwv"], files.files["a.csv"],
          files.files["a.html"], worked[1].str()};
}

// The page without what only the page of a watch has: its reload and the
// time of its update.
std::string withoutWatch(const std::string& page) {
  return std::regex_replace(
      std::regex_replace(page,
                         std::regex("<meta http-equiv=\"refresh\" "
                                    "content=\"5\">\n"),
                         ""),
      std::regex("<p class=\"legend\">Updated \\d{4}-\\d\\d-\\d\\d "
                 "\\d\\d:\\d\\d:\\d\\d UTC; [^<]*</p>\n"),
      "");
}

// Passes when the file `name` of `dir` holds `expected`; tells where it
// differs when not, as the outputs are long.
::testing::AssertionResult holds(const TempDir& dir, const std::string& name,
                                 const std::string& expected,
                                 std::string (*seen)(const std::string&)) {
  const std::optional<std::string> file = dir.read(name);
  if (!file) return ::testing::AssertionFailure() << name << " is missing";
  const std::string actual = seen(*file);
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::size_t at =
      std::size_t(std::mismatch(actual.begin(), actual.end(), expected.begin(),
                                expected.end())
                      .first -
                  actual.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure()
         << name << " differs from byte " << at << ": \""
         << actual.substr(from, 80) << "\" where a fresh run has \""
         << expected.substr(from, 80) << "\"";
}

std::string asIs(const std::string& text) { return text; }

// Checks that the outputs in `dir` are those of the fresh run `fresh`, the
// page but for what only a watch's page has.
void expectOutputsOf(const TempDir& dir, const FreshRun& fresh) {
  EXPECT_TRUE(holds(dir, "a.vwv", fresh.report, asIs));
  EXPECT_TRUE(holds(dir, "a.csv", fresh.csv, asIs));
  EXPECT_TRUE(holds(dir, "a.html", fresh.page, withoutWatch));
  EXPECT_NE(
      dir.read("a.html").value_or("").find("<meta http-equiv=\"refresh\""),
      std::string::npos);
}

// Reads the console of the first run, up to the line that starts the
// watch, and checks that it is a fresh run's.
void expectFirstRun(RunningVwv& vwv, const FreshRun& fresh) {
  std::string console;
  for (std::optional<std::string> line; (line = vwv.nextLine());) {
    console += *line + "\r\n";
    if (*line == kWatching) break;
  }
  EXPECT_EQ(console, fresh.console + "\r\n" + kWatching + "\r\n");
}

// Checks that the next line of the console tells of the update that
// `fresh` counted, `added` lines more than the last.
void expectUpdate(RunningVwv& vwv, const FreshRun& fresh,
                  const std::string& added) {
  const std::optional<std::string> line = vwv.nextLine();
  ASSERT_TRUE(line.has_value()) << "no update";
  const std::regex update("\\d\\d:\\d\\d:\\d\\d a\\.log: worked " +
                          fresh.worked + " lines \\(" + added + "\\)");
  EXPECT_TRUE(std::regex_match(*line, update)) << *line;
}

void append(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  ::close(fd);
}

// Where a log is cut: in the middle of its QSO `qso`, or just after it, or
// (of ADIF) after the first line of a record of many lines.
enum class Cut { kInside, kAfter, kAfterFirstLine };

struct Step {
  int qso;
  Cut cut;
};

struct Layout {
  const char* name;
  std::string head;
  std::string (*qso)(int);
  // Returns how much of `log` is complete, as a test can tell of its own
  // log: its whole lines, or its records up to their <EOR>.
  std::size_t (*complete)(const std::string& log);
};

TEST(Watch, CountsWhatIsCompleteAfterEachStepOfAGrowingLog) {
  const Layout kLayouts[] = {
      {"Cabrillo", kCabrilloHead, cabrilloQso,
       [](const std::string& log) { return log.rfind('\n') + 1; }},
      {"ADIF", kAdifHead, adifQso,
       [](const std::string& log) {
         const std::size_t end = log.rfind("<EOR>");
         return end == std::string::npos ? log.rfind("<EOH>") + 5 : end + 5;
       }},
  };
  // The first is where the log stands when the watch starts; the one that
  // completes nothing gives no update.
  const Step kSteps[] = {
      {2, Cut::kInside},  {5, Cut::kInside},          {9, Cut::kAfter},
      {10, Cut::kInside}, {15, Cut::kAfterFirstLine}, {17, Cut::kInside},
      {29, Cut::kAfter},
  };
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    std::string whole = layout.head;
    std::vector<std::size_t> starts;
    for (int i = 0; i < 30; ++i) {
      starts.push_back(whole.size());
      whole += layout.qso(i);
    }
    starts.push_back(whole.size());
    const auto cutAt = [&](const Step& step) {
      const std::size_t start = starts[std::size_t(step.qso)];
      const std::size_t end = starts[std::size_t(step.qso) + 1];
      switch (step.cut) {
        case Cut::kInside:
          return start + (end - start) / 2;
        case Cut::kAfter:
          return end;
        case Cut::kAfterFirstLine:
          break;
      }
      return whole.find('\n', start) + 1;
    };

    TempDir dir;
    std::size_t written = cutAt(kSteps[0]);
    dir.write("a.log", whole.substr(0, written));
    FreshRun last =
        freshRun(whole.substr(0, layout.complete(whole.substr(0, written))));
    RunningVwv vwv({"--watch", "--csv", "--html", "a.log"}, dir.path());
    expectFirstRun(vwv, last);
    expectOutputsOf(dir, last);
    for (const Step& step : kSteps) {
      const std::size_t to = cutAt(step);
      if (to == written) continue;
      SCOPED_TRACE("after " + std::to_string(to) + " bytes");
      append(dir.path() / "a.log", whole.substr(written, to - written));
      written = to;
      const FreshRun fresh =
          freshRun(whole.substr(0, layout.complete(whole.substr(0, to))));
      if (fresh.report == last.report) continue;
      expectUpdate(vwv, fresh,
                   "\\+" + std::to_string(std::stoi(fresh.worked) -
                                          std::stoi(last.worked)));
      expectOutputsOf(dir, fresh);
      last = fresh;
    }
    vwv.signal(SIGINT);
    const VwvOutcome outcome = vwv.end();
    EXPECT_EQ(outcome.exitStatus, kExitComplete);
    EXPECT_EQ(outcome.console, "");
    EXPECT_EQ(outcome.errors, "");
    EXPECT_EQ(dir.names(),
              (std::set<std::string>{"a.log", "a.vwv", "a.csv", "a.html"}));
  }
}

TEST(Watch, FollowsALogByItsNameThroughRenameRewriteAndRemoval) {
  TempDir dir;
  dir.write("a.log", cabrilloLog(0, 10));
  RunningVwv vwv({"--csv", "a.log", "--html", "--watch"}, dir.path());
  expectFirstRun(vwv, freshRun(cabrilloLog(0, 10)));

  dir.write("a.new", cabrilloLog(0, 15));
  std::filesystem::rename(dir.path() / "a.new", dir.path() / "a.log");
  expectUpdate(vwv, freshRun(cabrilloLog(0, 15)), "\\+5");
  expectOutputsOf(dir, freshRun(cabrilloLog(0, 15)));

  // As an editor saves it in place.
  dir.write("a.log", cabrilloLog(3, 15));
  expectUpdate(vwv, freshRun(cabrilloLog(3, 15)), "-3");
  expectOutputsOf(dir, freshRun(cabrilloLog(3, 15)));

  std::filesystem::remove(dir.path() / "a.log");
  const std::optional<std::string> gone = vwv.nextLine();
  ASSERT_TRUE(gone.has_value());
  EXPECT_TRUE(std::regex_match(
      *gone, std::regex("\\d\\d:\\d\\d:\\d\\d a\\.log: Cannot open log file!")))
      << *gone;
  expectOutputsOf(dir, freshRun(cabrilloLog(3, 15)));

  dir.write("a.new", cabrilloLog(0, 20));
  std::filesystem::rename(dir.path() / "a.new", dir.path() / "a.log");
  expectUpdate(vwv, freshRun(cabrilloLog(0, 20)), "\\+8");
  expectOutputsOf(dir, freshRun(cabrilloLog(0, 20)));

  vwv.signal(SIGTERM);
  const VwvOutcome outcome = vwv.end();
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  EXPECT_EQ(outcome.console, "");
}

TEST(Watch, SigtermInTheMiddleOfAnUpdateEndsItWithEveryOutputWhole) {
  TempDir dir;
  dir.write("a.log", cabrilloLog(0, 2000));
  RunningVwv vwv({"--watch", "--csv", "--html", "a.log"}, dir.path());
  expectFirstRun(vwv, freshRun(cabrilloLog(0, 2000)));
  const std::optional<std::string> earlierReport = dir.read("a.vwv");

  // The page, which the update writes last, is held locked: the update
  // waits for it with the report and the CSV replaced.
  const int page =
      ::open((dir.path() / "a.html").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(page, 0);
  ASSERT_EQ(::flock(page, LOCK_EX), 0);
  append(dir.path() / "a.log", cabrilloQso(2000) + cabrilloQso(2001));
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (dir.read("a.vwv") == earlierReport &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  vwv.signal(SIGTERM);
  ::close(page);

  const VwvOutcome outcome = vwv.end();
  EXPECT_EQ(outcome.exitStatus, kExitComplete);
  EXPECT_EQ(outcome.signal, 0);
  const FreshRun fresh = freshRun(cabrilloLog(0, 2002));
  EXPECT_TRUE(std::regex_match(
      outcome.console,
      std::regex("\\d\\d:\\d\\d:\\d\\d a\\.log: worked 2002 lines "
                 "\\(\\+2\\)\r\n")))
      << outcome.console;
  expectOutputsOf(dir, fresh);
  EXPECT_EQ(dir.names(),
            (std::set<std::string>{"a.log", "a.vwv", "a.csv", "a.html"}));
}

}  // namespace
}  // namespace vwv
