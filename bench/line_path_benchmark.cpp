// Micro-benchmarks of the per-line path: reading lines, decoding them and
// counting a whole log, on logs made by make_log: a Cabrillo log on the
// template's columns, one with a single blank between fields, and a Vexo
// export; and of the per-record path of an ADIF log: reading its records
// and counting it. Each reports the log bytes it gets through per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "loginput/adif_reader.h"
#include "loginput/column_layout.h"
#include "loginput/line_reader.h"
#include "loginput/log_kind.h"
#include "loginput/memory_byte_source.h"
#include "loginput/qso_fields.h"
#include "tally/tally.h"

namespace vwv {
namespace {

// A log of one kind, read whole into memory once.
struct BenchLog {
  std::string bytes;
  LogDetection detection;
  ColumnLayout layout{};
};

const BenchLog& benchLog(const std::string& name) {
  static std::map<std::string, BenchLog> logs;
  if (const auto found = logs.find(name); found != logs.end())
    return found->second;
  BenchLog& log = logs[name];
  std::ifstream file(std::string(VWV_BENCH_LOG_DIR) + "/" + name,
                     std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  log.bytes = bytes.str();
  if (log.bytes.empty()) {
    std::fprintf(stderr, "no bench log %s\n", name.c_str());
    std::exit(2);
  }
  MemoryByteSource source(log.bytes);
  log.detection = detectLogKind(source);
  // An ADIF log has no columns.
  if (const auto layout =
          buildLayout(log.detection.kind, log.detection.signature))
    log.layout = *layout;
  return log;
}

// The block size of LineReader.
constexpr std::size_t kReaderBlock = std::size_t{1} << 17;

class NoProgress : public ProgressSink {
 public:
  void star() override {}
  void lineBreak() override {}
};

void readLines(benchmark::State& state, const std::string& name) {
  const BenchLog& log = benchLog(name);
  for (auto _ : state) {
    MemoryByteSource source(log.bytes);
    LineReader reader(source);
    std::size_t length = 0;
    do {
      length += reader.readLine().size();
    } while (!reader.endOfLog());
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(log.bytes.size()));
}

// Decodes the QSO lines of one reader block's worth of the log over and
// over: in the tool the lines are decoded while the block is in the cache.
void decodeLines(benchmark::State& state, const std::string& name) {
  const BenchLog& log = benchLog(name);
  const std::string_view block =
      std::string_view(log.bytes).substr(0, kReaderBlock);
  std::vector<std::string_view> lines;
  MemoryByteSource source(block);
  LineReader reader(source, block.size() + 1);  // views stay valid
  do {
    const std::string_view line = reader.readLine();
    if (isQsoLine(log.detection.kind, line)) lines.push_back(line);
  } while (!reader.endOfLog());
  for (auto _ : state) {
    for (const std::string_view line : lines)
      benchmark::DoNotOptimize(
          decodeQsoLine(log.detection.kind, log.layout, line));
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(block.size()));
}

void countLog(benchmark::State& state, const std::string& name) {
  const BenchLog& log = benchLog(name);
  NoProgress progress;
  for (auto _ : state) {
    MemoryByteSource source(log.bytes);
    LineReader reader(source);
    auto tally = std::make_unique<Tally>();
    runTally(reader, log.detection, log.layout, *tally, progress);
    benchmark::DoNotOptimize(tally->qsoLineCounter);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(log.bytes.size()));
}

void readAdifRecords(benchmark::State& state) {
  const std::string& bytes = benchLog("adif.adi").bytes;
  for (auto _ : state) {
    MemoryByteSource source(bytes);
    AdifReader reader(source);
    QsoFields qso{};
    std::size_t records = 0;
    while (reader.readRecord(qso)) ++records;
    benchmark::DoNotOptimize(records);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(bytes.size()));
}

void countAdifLog(benchmark::State& state) {
  const std::string& bytes = benchLog("adif.adi").bytes;
  NoProgress progress;
  for (auto _ : state) {
    MemoryByteSource source(bytes);
    AdifReader reader(source);
    auto tally = std::make_unique<Tally>();
    runAdifTally(reader, *tally, progress);
    benchmark::DoNotOptimize(tally->qsoLineCounter);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(bytes.size()));
}

#define VWV_LINE_PATH_BENCHMARKS(label, file)  \
  BENCHMARK_CAPTURE(readLines, label, file);   \
  BENCHMARK_CAPTURE(decodeLines, label, file); \
  BENCHMARK_CAPTURE(countLog, label, file)

VWV_LINE_PATH_BENCHMARKS(cabrillo, "cabrillo.log");
VWV_LINE_PATH_BENCHMARKS(cabrillo_single, "cabrillo_single.log");
VWV_LINE_PATH_BENCHMARKS(vexo, "vexo.txt");
BENCHMARK(readAdifRecords);
BENCHMARK(countAdifLog);

}  // namespace
}  // namespace vwv

BENCHMARK_MAIN();
