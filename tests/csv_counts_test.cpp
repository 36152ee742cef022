// The CSV read back against the charts of the same run, for the sample logs
// and the real contest logs beside the repository: summed by band and state
// its rows by exchange give every cell of the State chart, and by day, band,
// call area and hour every area cell of the Area time chart; its rows by
// call sign give every area cell of the Area time chart by call sign.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "tests/crlf_lines.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

// Splits at runs of whitespace, so the padding between chart columns gives no empty words, and a
// blank or empty text gives an empty vector.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

// Keeps the first word only, which is enough for the band, state and area labels, as none is
// expected to hold a blank. A blank text gives "".
std::string trimmed(const std::string& text) {
  const std::vector<std::string> parts = words(text);
  return parts.empty() ? "" : parts[0];
}

// The cells of a chart row "LBL|  c  c ...|  total": a "-" counts 0.
std::vector<long> rowCells(const std::string& row) {
  // The first and last bars enclose the cells, which leaves the row total out: "CT |  -  -  -  8
  // -  -  |  8" gives 0, 0, 0, 8, 0, 0.
  const std::size_t first = row.find('|');
  const std::size_t last = row.rfind('|');
  std::vector<long> cells;
  for (const std::string& cell : words(row.substr(first + 1, last - first - 1)))
    cells.push_back(cell == "-" ? 0 : std::stol(cell));
  return cells;
}

using StateCell = std::tuple<std::string, std::string>;  // band, state
// day, band, area, hour
using TimeCell = std::tuple<int, std::string, std::string, int>;

struct Charts {
  std::vector<std::string> bands;   // the State chart's band labels
  std::vector<std::string> states;  // its rows, in order
  std::map<StateCell, long> stateCells;
  std::map<TimeCell, long> timeCells;      // every area cell of every block
  bool byCall = false;                     // the report has charts by call sign
  std::map<TimeCell, long> callTimeCells;  // those of the one by call sign
};

const std::vector<std::string> kAreas = {"W1", "W2",  "W3", "W4", "W5",
                                         "W6", "W7",  "W8", "W9", "W0",
                                         "VE", "KL7", "KH6"};

// Reads every area cell of the day blocks of lines[i, end).
std::map<TimeCell, long> readTimeCells(const std::vector<std::string>& lines,
                                       std::size_t i, std::size_t end) {
  std::map<TimeCell, long> timeCells;
  std::string band;
  for (; i < end; ++i) {
    const std::string& line = lines[i];
    if (line.starts_with(" ------ ")) {
      band = trimmed(line.substr(8, line.find("MHz") - 8));
    } else if (line.starts_with("-day ")) {
      const int day = std::stoi(line.substr(5));
      std::vector<int> hours;
      for (const std::string& hour : words(lines.at(i + 1)))
        hours.push_back(std::stoi(hour));
      EXPECT_EQ(hours.size(), 24u) << lines.at(i + 1);
      for (i += 3; lines.at(i)[0] != '-'; ++i) {
        const std::vector<long> cells = rowCells(lines[i]);
        EXPECT_EQ(cells.size(), hours.size()) << lines[i];
        const std::string area = trimmed(lines[i].substr(0, 3));
        for (std::size_t h = 0; h < cells.size(); ++h)
          timeCells[{day, band, area, hours[h]}] = cells[h];
      }
    }
  }
  return timeCells;
}

std::size_t lineOf(const std::vector<std::string>& lines,
                   const std::string& text) {
  return std::size_t(std::find(lines.begin(), lines.end(), text) -
                     lines.begin());
}

Charts readCharts(const std::string& report) {
  const std::vector<std::string> lines = crlfLines(report);
  Charts charts;
  std::size_t i = 0;
  while (i < lines.size() && lines[i] != " W.VE State Chart ") ++i;
  i += 2;
  const std::vector<std::string> header = words(lines.at(i));
  charts.bands.assign(header.begin() + 1, header.end());
  for (i += 2; lines.at(i)[0] != '-'; ++i) {
    const std::string state = trimmed(lines[i].substr(0, 3));
    charts.states.push_back(state);
    const std::vector<long> cells = rowCells(lines[i]);
    EXPECT_EQ(cells.size(), charts.bands.size()) << lines[i];
    for (std::size_t b = 0; b < cells.size(); ++b)
      charts.stateCells[{charts.bands[b], state}] = cells[b];
  }
  const std::size_t byCall = lineOf(lines, " W.VE Area Chart by Call Sign ");
  charts.timeCells =
      readTimeCells(lines, lineOf(lines, " W.VE Area Time Chart "), byCall);
  charts.byCall = byCall < lines.size();
  charts.callTimeCells =
      readTimeCells(lines, lineOf(lines, " W.VE Area Time Chart by Call Sign "),
                    lines.size());
  return charts;
}

struct CsvRow {
  std::string utc;
  int day;
  int hour;
  std::string band;
  std::string state;
  std::string area;
  std::string countedBy;
  std::string mode;
  long qsos;
};

std::vector<CsvRow> readCsv(const std::string& csv) {
  const std::vector<std::string> lines = crlfLines(csv);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return {};
  EXPECT_EQ(lines[0],
            "log,station,contest,utc,day,hour,band,band_mhz,state,area,"
            "counted_by,mode,qsos");
  std::vector<CsvRow> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields;
    std::istringstream in(lines[i]);
    for (std::string field; std::getline(in, field, ',');)
      fields.push_back(field);
    EXPECT_EQ(fields.size(), 13u) << lines[i];
    if (fields.size() != 13) continue;
    // The State chart's labels have no ".0".
    std::string band = fields[7];
    if (band.ends_with(".0")) band.resize(band.size() - 2);
    rows.push_back({fields[3], std::stoi(fields[4]), std::stoi(fields[5]), band,
                    fields[8], fields[9], fields[10], fields[11],
                    std::stol(fields[12])});
  }
  return rows;
}

// The modes of the CSV in the order of a cell's rows.
const std::vector<std::string> kModes = {"", "CW", "PH", "FM", "RY", "DG"};

// Returns order.size() for an item that is not in the list; callers use that value as the test for
// "absent".
std::size_t placeIn(const std::vector<std::string>& order,
                    const std::string& item) {
  return std::size_t(std::find(order.begin(), order.end(), item) -
                     order.begin());
}

const std::vector<std::string> kAllBands = {"1.9", "3.5", "7",   "14",  "21",
                                            "28",  "50",  "144", "430", "1200"};

// Checks `rows`, all counted by `countedBy`, to be in time order, their
// cells in `order` within an hour and band, and to add up by day, band,
// call area and hour to `timeCells` on the charts' bands `bands`; returns
// their sums by band and state.
std::map<StateCell, long> expectRowsMatchTimeChart(
    const std::vector<CsvRow>& rows, const std::string& countedBy,
    const std::vector<std::string>& order, bool byState,
    const std::vector<std::string>& bands,
    const std::map<TimeCell, long>& timeCells, const std::string& name) {
  std::map<StateCell, long> sums;
  std::map<TimeCell, long> byArea;
  std::map<std::string, std::string> areaOfState;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    const std::string& cell = byState ? row.state : row.area;
    // In time order: ISO 8601 times sort as texts; a cell's rows by mode
    // in the order of the modes.
    const auto key = [&](const CsvRow& x) {
      return std::tuple(x.day, x.utc, placeIn(kAllBands, x.band),
                        placeIn(order, byState ? x.state : x.area),
                        placeIn(kModes, x.mode));
    };
    EXPECT_EQ(row.countedBy, countedBy) << name << " row " << r;
    EXPECT_EQ(row.utc.size(), 17u) << row.utc;
    EXPECT_EQ(std::stoi(row.utc.substr(11, 2)), row.hour) << row.utc;
    EXPECT_LT(placeIn(kAllBands, row.band), kAllBands.size()) << row.band;
    EXPECT_LT(placeIn(order, cell), order.size()) << cell;
    EXPECT_GT(row.qsos, 0) << name;
    if (r > 0) {
      EXPECT_LT(key(rows[r - 1]), key(row)) << name << " row " << r;
    }
    if (byState) {
      const auto known = areaOfState.emplace(row.state, row.area).first;
      EXPECT_EQ(known->second, row.area) << row.state;
    } else {
      EXPECT_EQ(row.state, "") << name << " row " << r;
    }
    // The charts show the HF bands only.
    if (placeIn(bands, row.band) == bands.size()) continue;
    sums[{row.band, cell}] += row.qsos;
    byArea[{row.day, row.band, row.area, row.hour}] += row.qsos;
  }
  for (const auto& [cell, count] : timeCells) {
    const auto sum = byArea.find(cell);
    EXPECT_EQ(sum == byArea.end() ? 0 : sum->second, count)
        << name << ": time chart " << countedBy << ", day " << std::get<0>(cell)
        << ", band " << std::get<1>(cell) << ", " << std::get<2>(cell)
        << ", hour " << std::get<3>(cell);
  }
  // Every counted cell of the CSV has its place in some block.
  for (const auto& [cell, count] : byArea)
    EXPECT_EQ(timeCells.count(cell), 1u)
        << name << ": no chart cell " << countedBy << " for day "
        << std::get<0>(cell) << ", band " << std::get<1>(cell) << ", "
        << std::get<2>(cell) << ", hour " << std::get<3>(cell);
  return sums;
}

void expectCsvMatchesCharts(const std::string& log, const std::string& name) {
  MemoryFileSystem files;
  files.files[name] = log;
  StringByteSink console;
  MemoryByteSource input("");
  ASSERT_EQ(runVwv(name, {console, input, files}, {.csv = true}), kExitComplete)
      << name;
  const std::string base = name.substr(0, name.size() - 4);
  const Charts charts = readCharts(files.files[base + ".vwv"]);
  const std::vector<CsvRow> rows = readCsv(files.files[base + ".csv"]);
  ASSERT_EQ(charts.states.size(), 64u) << name;
  ASSERT_FALSE(rows.empty()) << name;

  // The rows by exchange, then those by call sign.
  const auto firstByCall = std::find_if(
      rows.begin(), rows.end(),
      [](const CsvRow& row) { return row.countedBy != "exchange"; });
  const std::vector<CsvRow> byExchange(rows.begin(), firstByCall);
  const std::vector<CsvRow> byCall(firstByCall, rows.end());
  EXPECT_EQ(!byCall.empty(), charts.byCall) << name;

  const std::map<StateCell, long> byState =
      expectRowsMatchTimeChart(byExchange, "exchange", charts.states, true,
                               charts.bands, charts.timeCells, name);
  for (const auto& [cell, count] : charts.stateCells) {
    const auto sum = byState.find(cell);
    EXPECT_EQ(sum == byState.end() ? 0 : sum->second, count)
        << name << ": State chart, band " << std::get<0>(cell) << ", "
        << std::get<1>(cell);
  }
  EXPECT_EQ(byState.size(),
            std::size_t(std::count_if(
                charts.stateCells.begin(), charts.stateCells.end(),
                [](const auto& cell) { return cell.second > 0; })))
      << name;
  expectRowsMatchTimeChart(byCall, "call sign", kAreas, false, charts.bands,
                           charts.callTimeCells, name);
}

TEST(CsvCounts, SampleLogsAddUpToTheirCharts) {
  for (const char* log :
       {"examples/sample_cabrillo.log", "examples/sample_vexo.txt",
        "tests/data/late_start.log", "tests/data/call_signs.log"}) {
    expectCsvMatchesCharts(readSourceFile(log),
                           std::filesystem::path(log).filename().string());
  }
}

TEST(CsvCounts, NamesTheBandOfEachDecodedLineInMhz) {
  // One QSO an hour, each on the next band as the Vexo export codes it.
  std::string log = "vExo for Windows  Ver 5.2  ALL QSO list\r\n";
  int hour = 0;
  for (const char* band :
       {"1.9", "3.5", "7  ", "14 ", "21 ", "28 ", "50 ", "144", "430", "120"}) {
    log += "2024-03-02 0" + std::to_string(hour++) +
           ":01 K1ZVQ        59          59  NH      *     *     " + band +
           "  SSB \r\n";
  }
  MemoryFileSystem files;
  files.files["bands.log"] = log;
  StringByteSink console;
  MemoryByteSource input("");
  ASSERT_EQ(runVwv("bands.log", {console, input, files}, {.csv = true}),
            kExitComplete);
  std::string expected =
      "log,station,contest,utc,day,hour,band,band_mhz,state,area,counted_by,"
      "mode,qsos\r\n";
  int row = 0;
  for (const char* band :
       {"160m,1.9", "80m,3.5", "40m,7.0", "20m,14.0", "15m,21.0", "10m,28.0",
        "6m,50.0", "2m,144.0", "70cm,430.0", "23cm,1200.0"}) {
    const std::string h = std::to_string(row++);
    expected += "bands.log,,,2024-03-02T0" + h + ":00Z,1," + h + "," + band +
                ",NH,W1,exchange,PH,1\r\n";
  }
  EXPECT_EQ(files.files["bands.csv"], expected);
}

TEST(CsvCounts, RealLogsAddUpToTheirCharts) {
  const char* override = std::getenv("VWV_REAL_LOGS");
  const std::filesystem::path dir = override
                                        ? std::filesystem::path(override)
                                        : sourcePath("../shared/real-logs");
  if (!std::filesystem::is_directory(dir))
    GTEST_SKIP() << dir << " is not there";
  int logs = 0;
  // The logs of other contests, where they are there, bring charts by call
  // sign.
  for (const std::filesystem::path& folder :
       {dir, sourcePath("../shared/other-contests")}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".log") continue;
      const std::optional<std::string> bytes = readFile(entry.path());
      ASSERT_TRUE(bytes) << entry.path();
      expectCsvMatchesCharts(*bytes, entry.path().filename().string());
      ++logs;
    }
  }
  EXPECT_GT(logs, 0) << dir;
}

}  // namespace
}  // namespace vwv
