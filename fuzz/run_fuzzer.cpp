// Runs the whole tool in memory on the fuzzer's bytes as the log, with the
// CSV and the HTML page asked for, and checks what every run must hold: a
// known exit status, the log left as it was, a report, a CSV and a page
// exactly when the run completes, and the same console and files however
// the log's bytes are split into reads. A last run fails a read part
// way and must end with the diagnostic and no report.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "loginput/memory_byte_source.h"

namespace {

constexpr char kLogName[] = "fuzz.log";
constexpr char kReportName[] = "fuzz.vwv";
constexpr char kCsvName[] = "fuzz.csv";
constexpr char kPageName[] = "fuzz.html";

struct Outcome {
  int status = 0;
  std::string console;
  vwv::MemoryFileSystem files;
};

void require(bool holds) {
  if (!holds) std::abort();
}

void runOnce(std::string_view log, std::size_t chunk, std::size_t failAt,
             Outcome& out) {
  out.files.files[kLogName] = std::string(log);
  out.files.readChunk = chunk;
  out.files.failReadAt = failAt;
  vwv::StringByteSink console;
  vwv::MemoryByteSource input("");
  out.status = vwv::runVwv(std::string(kLogName), {console, input, out.files},
                           {.csv = true, .html = true});
  out.console = std::move(console.text);
  require(out.files.files.at(kLogName) == log);
  const bool hasReport = out.files.files.count(kReportName) == 1;
  require(hasReport == (out.status == vwv::kExitComplete));
  require(out.files.files.count(kCsvName) == (hasReport ? 1 : 0));
  require(out.files.files.count(kPageName) == (hasReport ? 1 : 0));
  require(out.console.size() >= 2 &&
          out.console.compare(out.console.size() - 2, 2, "\r\n") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);
  Outcome whole;
  runOnce(log, std::size_t(-1), vwv::MemoryByteSource::kNever, whole);
  require(whole.status == vwv::kExitComplete ||
          whole.status == vwv::kExitStopped);

  // Small reads make lines straddle the reader's blocks.
  const std::size_t chunk = 1 + size % 7;
  Outcome split;
  runOnce(log, chunk, vwv::MemoryByteSource::kNever, split);
  require(split.status == whole.status);
  require(split.console == whole.console);
  require(split.files.files == whole.files.files);

  // A read that fails anywhere ends the run with the diagnostic and no
  // report, unless the run stopped before reaching that byte.
  if (size > 0) {
    Outcome failed;
    runOnce(log, chunk, size / 2, failed);
    if (failed.status == vwv::kExitIoError) {
      require(failed.console.find("An unhandled exception occurred at 0x") !=
              std::string::npos);
      require(failed.console.ends_with("\r\n\r\n"));
    } else {
      require(failed.status == whole.status);
      require(failed.console == whole.console);
      require(failed.files.files == whole.files.files);
    }
  }
  return 0;
}
