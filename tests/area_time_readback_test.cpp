// The Area time chart of the real logs beside the repository read back the
// way a person or a script reads it, by splitting each row on blanks: every
// cell, row total, SUM cell and running total must come back whole, in its
// column, and add up with the others and with the Area chart. The charts by
// call sign, where a report has them, read back the same way, their SUM
// cells the sums of their area cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "tests/crlf_lines.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

const std::vector<std::string> kBands = {"1.9", "3.5", "7", "14", "21", "28"};
const std::vector<std::string> kAreas = {"W1", "W2",  "W3", "W4", "W5",
                                         "W6", "W7",  "W8", "W9", "W0",
                                         "VE", "KL7", "KH6"};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

long number(const std::string& word) {
  return word == "-" ? 0 : std::stol(word);
}

// A row "LBL|cells|total" with `width`-character cells.
struct TimeRow {
  std::string label;
  std::vector<long> cells;
  long total = -1;
};

// Reads a row by its blanks and checks that each number sits in its own
// cell, right-aligned, and the total in a cell one wider.
TimeRow readTimeRow(const std::string& line, int width) {
  TimeRow row;
  const std::size_t first = line.find('|');
  const std::size_t last = line.rfind('|');
  EXPECT_EQ(first, 3u) << line;
  if (first != 3 || last == first) return row;
  row.label = words(line.substr(0, 3)).at(0);
  const std::string cells = line.substr(4, last - 4);
  const std::vector<std::string> parts = words(cells);
  EXPECT_EQ(parts.size(), 24u) << "numbers touching: " << line;
  EXPECT_EQ(cells.size(), std::size_t(24 * width)) << line;
  for (std::size_t j = 0; j < parts.size(); ++j) {
    EXPECT_EQ(words(cells.substr(j * std::size_t(width), std::size_t(width))),
              std::vector<std::string>{parts[j]})
        << "cell " << j << " out of its column: " << line;
    row.cells.push_back(number(parts[j]));
  }
  const std::string total = line.substr(last + 1);
  EXPECT_EQ(total.size(), std::size_t(width + 1)) << line;
  row.total = std::stol(total);
  return row;
}

// The titles of the charts by call sign.
const std::string kAreaByCall = " W.VE Area Chart by Call Sign ";
const std::string kTimeByCall = " W.VE Area Time Chart by Call Sign ";

// Returns the cells by call area and band of the Area chart titled `title`.
std::map<std::string, std::vector<long>> readAreaChart(
    const std::vector<std::string>& lines, const std::string& title) {
  std::map<std::string, std::vector<long>> cells;
  auto at = std::find(lines.begin(), lines.end(), title);
  for (at += 4; at < lines.end() && (*at)[0] != '-'; ++at) {
    const std::size_t bar = at->rfind('|');
    for (const std::string& cell : words(at->substr(4, bar - 4)))
      cells[words(at->substr(0, 3)).at(0)].push_back(number(cell));
  }
  return cells;
}

// Checks the Area time chart of `lines` titled `timeTitle` against the Area
// chart titled `areaTitle`, and returns, for each band it shows, whether its
// section is written in wide cells. The time chart ends where the charts by
// call sign start. Its SUM cells are the sums of its area cells `byCall`,
// or at least those.
std::map<std::string, bool> expectAreaTimeChartReadsBack(
    const std::vector<std::string>& lines, const std::string& areaTitle,
    const std::string& timeTitle, bool byCall, const std::string& name) {
  const std::map<std::string, std::vector<long>> areaChart =
      readAreaChart(lines, areaTitle);
  std::map<std::string, bool> wideBands;
  std::size_t i = std::size_t(std::find(lines.begin(), lines.end(), timeTitle) -
                              lines.begin());
  const std::size_t end =
      byCall ? lines.size()
             : std::size_t(std::find(lines.begin(), lines.end(), kAreaByCall) -
                           lines.begin());
  std::string band;
  std::map<std::string, long> areaTotals;  // of the band, over its days
  bool mustBeWide = false;
  const auto endSection = [&] {
    if (band.empty()) return;
    EXPECT_EQ(wideBands[band], mustBeWide) << name << ", " << band << " MHz";
    const std::size_t b = std::size_t(
        std::find(kBands.begin(), kBands.end(), band) - kBands.begin());
    for (const std::string& area : kAreas)
      EXPECT_EQ(areaTotals[area], areaChart.at(area).at(b))
          << name << ", " << band << " MHz, " << area;
  };
  for (; i < end; ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(" ------ ")) {
      endSection();
      band = words(line.substr(8, line.find("MHz") - 8)).at(0);
      areaTotals.clear();
      mustBeWide = false;
      continue;
    }
    if (!line.starts_with("-day ") || i + 18 >= end) continue;
    const std::string where = name + ", " + band + " MHz, " + line;

    const std::string& header = lines[i + 1];
    const int width = header.size() == 100 ? 4 : 3;
    EXPECT_EQ(header.size(), width == 4 ? 100u : 76u) << where;
    const auto known = wideBands.emplace(band, width == 4).first;
    EXPECT_EQ(known->second, width == 4) << where << ": widths differ";
    const std::vector<std::string> hours = words(header);
    EXPECT_EQ(hours.size(), 24u) << where << ": " << header;
    if (hours.size() != 24) continue;
    for (std::size_t j = 0; j < 24; ++j)
      EXPECT_EQ(std::stoi(hours[j]), (std::stoi(hours[0]) + int(j)) % 24)
          << where;
    const std::string rule(std::size_t(25 * width + 7), '-');
    EXPECT_EQ(lines[i + 2], rule) << where;
    EXPECT_EQ(lines[i + 16], rule) << where;

    std::vector<long> areaSums(24, 0);
    for (std::size_t a = 0; a < kAreas.size(); ++a) {
      const TimeRow row = readTimeRow(lines[i + 3 + a], width);
      EXPECT_EQ(row.label, kAreas[a]) << where;
      long total = 0;
      for (std::size_t j = 0; j < row.cells.size(); ++j) {
        total += row.cells[j];
        areaSums[j] += row.cells[j];
      }
      EXPECT_EQ(row.total, total) << where << ", " << kAreas[a];
      areaTotals[kAreas[a]] += row.total;
    }

    const TimeRow sum = readTimeRow(lines[i + 17], width);
    EXPECT_EQ(sum.label, "SUM") << where;
    if (sum.cells.size() != 24) continue;
    long running = 0;
    std::vector<long> runningTotals;
    for (std::size_t j = 0; j < 24; ++j) {
      // The SUM row by exchange also counts the first QSO's unknown one.
      if (byCall) {
        EXPECT_EQ(sum.cells[j], areaSums[j]) << where << ", hour " << hours[j];
      } else {
        EXPECT_GE(sum.cells[j], areaSums[j]) << where << ", hour " << hours[j];
      }
      if (sum.cells[j] >= 100) mustBeWide = true;
      running += sum.cells[j];
      if (j % 3 == 2) runningTotals.push_back(running);
    }
    EXPECT_EQ(sum.total, running) << where;
    if (running >= 1000) mustBeWide = true;

    const std::string& cumulative = lines[i + 18];
    const std::vector<std::string> values = words(cumulative);
    EXPECT_EQ(values.size(), 8u) << where << ": " << cumulative;
    if (values.size() != 8) continue;
    std::size_t from = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      EXPECT_EQ(std::stol(values[k]), runningTotals[k]) << where;
      // Each value ends under the third hour of its group.
      const std::size_t at = cumulative.find(values[k], from);
      EXPECT_EQ(at + values[k].size(), 4 + std::size_t(width) * (3 * k + 3))
          << where << ": " << cumulative;
      from = at + values[k].size();
    }
  }
  endSection();
  return wideBands;
}

std::optional<std::map<std::string, bool>> readBackRun(
    const std::filesystem::path& log) {
  const std::string name = log.filename().string();
  MemoryFileSystem files;
  files.files[name] = readFile(log).value_or("");
  StringByteSink console;
  MemoryByteSource input("");
  EXPECT_EQ(runVwv(name, {console, input, files}), kExitComplete) << name;
  const auto report =
      files.files.find(name.substr(0, name.size() - 4) + ".vwv");
  EXPECT_NE(report, files.files.end()) << name;
  if (report == files.files.end()) return std::nullopt;
  const std::vector<std::string> lines = crlfLines(report->second);
  if (std::find(lines.begin(), lines.end(), kAreaByCall) != lines.end())
    expectAreaTimeChartReadsBack(lines, kAreaByCall, kTimeByCall, true, name);
  return expectAreaTimeChartReadsBack(lines, " W.VE Area Chart ",
                                      " W.VE Area Time Chart ", false, name);
}

TEST(AreaTimeReadback, FixtureLogsReadBack) {
  readBackRun(sourcePath("examples/sample_cabrillo.log"));
  readBackRun(sourcePath("tests/data/late_start.log"));
  readBackRun(sourcePath("tests/data/call_signs.log"));
  EXPECT_EQ(readBackRun(sourcePath("tests/data/busy_hours.log")),
            (std::map<std::string, bool>{{"7", false}, {"14", true}}));
}

// The real contest logs beside the repository, which a clone may lack.
TEST(AreaTimeReadback, RealLogsReadBack) {
  std::vector<std::filesystem::path> logs;
  for (const char* folder :
       {"../shared/real-logs", "../shared/other-contests"}) {
    const std::filesystem::path dir = sourcePath(folder);
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() == ".log") logs.push_back(entry.path());
    }
  }
  if (logs.empty()) GTEST_SKIP() << "no real logs beside the repository";
  std::sort(logs.begin(), logs.end());
  for (const std::filesystem::path& log : logs) {
    const std::optional<std::map<std::string, bool>> wide = readBackRun(log);
    // The biggest of them has hours of more than 100 QSOs on these bands.
    if (wide && log.filename().string().starts_with("8P5A_")) {
      EXPECT_TRUE(wide->at("21")) << log;
      EXPECT_TRUE(wide->at("28")) << log;
    }
  }
}

}  // namespace
}  // namespace vwv
