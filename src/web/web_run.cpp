/*
 * Keeps one run's input, output and files in a single global object, so the addresses handed to
 * the page outlive each call. vwvPrepare builds it afresh, the page fills its two buffers, vwvRun
 * lists the resulting texts, and vwvText reads that list. The next vwvPrepare ends every address
 * given out before.
 */
#include "web/web_run.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

struct WebRun {
  std::string logName;
  std::string log;
  std::array<char*, 2> places{};  // where the page writes the name and log
  StringByteSink console;
  StringByteSink errors;
  MemoryFileSystem files;       // the log, then the files the run writes
  std::vector<WebBytes> texts;  // console, errors, then name and bytes
};

std::optional<WebRun> theRun;

WebBytes bytesOf(const std::string& text) { return {text.data(), text.size()}; }

}  // namespace
}  // namespace vwv

char* const* vwvPrepare(std::size_t nameSize, std::size_t logSize) {
  vwv::WebRun& run = vwv::theRun.emplace();
  run.logName.resize(nameSize);
  run.log.resize(logSize);
  run.places = {run.logName.data(), run.log.data()};
  return run.places.data();
}

int vwvRun() {
  vwv::WebRun& run = *vwv::theRun;
  // The log's bytes move out of their buffer here, so each run needs its own vwvPrepare.
  run.files.files[run.logName] = std::move(run.log);
  // The "--" keeps a name such as "--help.log" from being read as an option.
  std::string program = "vwv", csv = "--csv", html = "--html", end = "--";
  char* argv[] = {program.data(), csv.data(),         html.data(),
                  end.data(),     run.logName.data(), nullptr};
  vwv::MemoryByteSource noInput({});
  const int status = vwv::runCommandLine(
      5, argv, {run.console, noInput, run.files}, run.errors);
  // Listed only after the run, as these views point into strings that grow while it writes.
  run.texts = {vwv::bytesOf(run.console.text), vwv::bytesOf(run.errors.text)};
  for (const auto& [name, bytes] : run.files.files) {
    if (name == run.logName) continue;
    run.texts.push_back(vwv::bytesOf(name));
    run.texts.push_back(vwv::bytesOf(bytes));
  }
  return status;
}

const vwv::WebBytes* vwvText(std::size_t index) {
  const std::vector<vwv::WebBytes>& texts = vwv::theRun->texts;
  return index < texts.size() ? &texts[index] : nullptr;
}
