// Micro-benchmarks of the counting pass, on logs made by make_log: a
// Cabrillo log on the template's columns, one with a single blank between
// fields, a Vexo export and an ADIF log. For each, the whole pass (layout,
// reading and counting, without console output), and for the line layouts
// the line reader alone. Each reports the log bytes it gets through per
// second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "loginput/line_reader.h"
#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"
#include "tally/tally.h"

namespace vwv {
namespace {

// The bytes of a log, read whole into memory once.
const std::string& benchLog(const std::string& name) {
  static std::map<std::string, std::string> logs;
  if (const auto found = logs.find(name); found != logs.end())
    return found->second;
  std::ifstream file(std::string(VWV_BENCH_LOG_DIR) + "/" + name,
                     std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  std::string& log = logs[name] = bytes.str();
  if (log.empty()) {
    std::fprintf(stderr, "no bench log %s\n", name.c_str());
    std::exit(2);
  }
  return log;
}

class NoProgress : public ProgressSink {
 public:
  void star() override {}
  void lineBreak() override {}
};

void readLines(benchmark::State& state, const std::string& name) {
  const std::string& log = benchLog(name);
  for (auto _ : state) {
    MemoryByteSource source(log);
    LineReader reader(source);
    std::size_t length = 0;
    do {
      length += reader.readLine().size();
    } while (!reader.endOfLog());
    benchmark::DoNotOptimize(length);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(log.size()));
}

void countLog(benchmark::State& state, const std::string& name) {
  const std::string& log = benchLog(name);
  NoProgress progress;
  for (auto _ : state) {
    MemoryByteSource source(log);
    LogInput input(source);
    auto tally = std::make_unique<Tally>();
    runTally(*input.qsos(), *tally, progress);
    benchmark::DoNotOptimize(tally->qsoLineCounter);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(log.size()));
}

BENCHMARK_CAPTURE(readLines, cabrillo, "cabrillo.log");
BENCHMARK_CAPTURE(countLog, cabrillo, "cabrillo.log");
BENCHMARK_CAPTURE(readLines, cabrillo_single, "cabrillo_single.log");
BENCHMARK_CAPTURE(countLog, cabrillo_single, "cabrillo_single.log");
BENCHMARK_CAPTURE(readLines, vexo, "vexo.txt");
BENCHMARK_CAPTURE(countLog, vexo, "vexo.txt");
BENCHMARK_CAPTURE(countLog, adif, "adif.adi");

}  // namespace
}  // namespace vwv

BENCHMARK_MAIN();
