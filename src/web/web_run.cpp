#include "web/web_run.h"

#include <optional>
#include <string>
#include <vector>

#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

struct WebRun {
  std::string logName;
  MemoryFileSystem files;
  StringByteSink console;
  StringByteSink errors;
  std::vector<WebBytes> texts;  // console, errors, then name and bytes
};

std::optional<WebRun> theRun;

WebBytes bytesOf(const std::string& text) { return {text.data(), text.size()}; }

}  // namespace
}  // namespace vwv

char* vwvPrepareName(std::size_t size) {
  vwv::WebRun& run = vwv::theRun.emplace();
  run.logName.assign(size, '\0');
  return run.logName.data();
}

char* vwvPrepareLog(std::size_t size) {
  std::string& log = vwv::theRun->files.files[vwv::theRun->logName];
  log.assign(size, '\0');
  return log.data();
}

int vwvRun() {
  vwv::WebRun& run = *vwv::theRun;
  std::string program = "vwv", csv = "--csv", html = "--html", end = "--";
  char* argv[] = {program.data(), csv.data(),         html.data(),
                  end.data(),     run.logName.data(), nullptr};
  vwv::MemoryByteSource noInput({});
  const int status = vwv::runCommandLine(
      5, argv, {run.console, noInput, run.files}, run.errors);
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
