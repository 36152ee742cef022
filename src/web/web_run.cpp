#include "web/web_run.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

// The log as the page holds it, read from the start at each open.
class PageLog : public ByteSource {
 public:
  explicit PageLog(std::size_t size) : size_(size) {}

  std::size_t read(char* dst, std::size_t capacity) override {
    const std::size_t n =
        vwvReadLog(offset_, dst, std::min(capacity, size_ - offset_));
    offset_ += n;
    return n;
  }

 private:
  std::size_t size_;
  std::size_t offset_ = 0;
};

// Files in memory, but for the log, whose bytes the page holds: it is
// there, empty, only so that the run can tell its name from an output's.
class PageFiles : public MemoryFileSystem {
 public:
  PageFiles(const std::string& logName, std::size_t logSize)
      : logName_(logName), logSize_(logSize) {
    files[logName];
  }

  std::unique_ptr<ByteSource> openLog(const std::string& name) override {
    if (name != logName_) return nullptr;
    return std::make_unique<PageLog>(logSize_);
  }

 private:
  std::string logName_;
  std::size_t logSize_;
};

struct WebRun {
  std::string logName;
  std::size_t logSize = 0;
  StringByteSink console;
  StringByteSink errors;
  std::optional<PageFiles> files;
  std::vector<WebBytes> texts;  // console, errors, then name and bytes
};

std::optional<WebRun> theRun;

WebBytes bytesOf(const std::string& text) { return {text.data(), text.size()}; }

}  // namespace
}  // namespace vwv

char* vwvPrepare(std::size_t nameSize, std::size_t logSize) {
  vwv::WebRun& run = vwv::theRun.emplace();
  run.logName.assign(nameSize, '\0');
  run.logSize = logSize;
  return run.logName.data();
}

int vwvRun() {
  vwv::WebRun& run = *vwv::theRun;
  vwv::PageFiles& files = run.files.emplace(run.logName, run.logSize);
  std::string program = "vwv", csv = "--csv", html = "--html", end = "--";
  char* argv[] = {program.data(), csv.data(),         html.data(),
                  end.data(),     run.logName.data(), nullptr};
  vwv::MemoryByteSource noInput({});
  const int status =
      vwv::runCommandLine(5, argv, {run.console, noInput, files}, run.errors);
  run.texts = {vwv::bytesOf(run.console.text), vwv::bytesOf(run.errors.text)};
  for (const auto& [name, bytes] : files.files) {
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
