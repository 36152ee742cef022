/*
 * Serves logs from memory, cut at their complete part, and remembers by name what was last served.
 * changed leaves what it read in read_, and the next openLog of that name takes it from there, so
 * the count sees exactly the bytes that were compared.
 */
#include "driver/complete_log_files.h"

#include <utility>

#include "loginput/complete_part.h"
#include "loginput/memory_byte_source.h"

namespace vwv {

namespace {

// Serves bytes that it holds itself.
class HeldBytes : public ByteSource {
 public:
  explicit HeldBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* dst, std::size_t capacity) override {
    return source_.read(dst, capacity);
  }

 private:
  // Must be declared before source_, which is initialized from it.
  std::string bytes_;
  MemoryByteSource source_{bytes_};
};

}  // namespace

std::optional<std::string> CompleteLogFiles::readCompletePart(
    const std::string& name) {
  const std::unique_ptr<ByteSource> log = files_.openLog(name);
  if (!log) return std::nullopt;
  std::string bytes;
  constexpr std::size_t kBlock = 1 << 16;
  // Starts above zero so that one read is made; a read of 0 bytes ends the loop.
  for (std::size_t n = kBlock; n != 0;) {
    const std::size_t size = bytes.size();
    bytes.resize(size + kBlock);
    n = log->read(bytes.data() + size, kBlock);
    bytes.resize(size + n);
  }
  bytes.resize(completeLogPart(bytes));
  return bytes;
}

bool CompleteLogFiles::changed(const std::string& name) {
  std::optional<std::string> now = readCompletePart(name);
  const auto served = served_.find(name);
  // A log never served counts as changed; one that could not be opened then or now does not.
  const bool differs = served == served_.end() || served->second != now;
  read_[name] = std::move(now);
  return differs;
}

std::unique_ptr<ByteSource> CompleteLogFiles::openLog(const std::string& name) {
  std::optional<std::string> part;
  if (const auto read = read_.find(name); read != read_.end()) {
    part = std::move(read->second);
    // Taken once: a later openLog without changed reads the file anew.
    read_.erase(read);
  } else {
    part = readCompletePart(name);
  }
  served_[name] = part;
  if (!part) return nullptr;
  return std::make_unique<HeldBytes>(std::move(*part));
}

}  // namespace vwv
