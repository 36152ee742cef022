#include "loginput/line_reader.h"

#include <algorithm>
#include <cstring>

namespace vwv {

namespace {

constexpr char kCtrlZ = 26;

// Returns the first `c` in [from, end), or end.
const char* find(const char* from, const char* end, char c) {
  const void* const hit = std::memchr(from, c, std::size_t(end - from));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t blockSize)
    : blocks_(source, blockSize) {}

bool LineReader::fill() {
  if (pos_ != end_) return true;
  const std::string_view block = blocks_.next();
  if (block.empty()) return false;
  // The next block is read into the same memory.
  pos_ = block.data();
  end_ = pos_ + block.size();
  nextLf_ = nullptr;
  return true;
}

const char* LineReader::findBreak() {
  if (nextLf_ == nullptr || nextLf_ < pos_) nextLf_ = find(pos_, end_, '\n');
  // A CR ends the line when it comes before the LF.
  return find(pos_, nextLf_, '\r');
}

void LineReader::skipPendingLf() {
  if (pendingLf_ && fill()) {
    pendingLf_ = false;
    if (*pos_ == '\n') ++pos_;
  }
}

void LineReader::endLineAt(const char* brk) {
  pos_ = brk + 1;
  if (*brk != '\r') return;
  if (pos_ == end_) {
    pendingLf_ = true;
  } else if (*pos_ == '\n') {
    ++pos_;
  }
}

std::string_view LineReader::readLine() {
  skipPendingLf();
  std::size_t spilled = 0;
  bool straddles = false;
  while (fill()) {
    const char* const brk = findBreak();
    if (brk != end_ && !straddles) {
      const std::string_view line(
          pos_, std::min(std::size_t(brk - pos_), kMaxLineLength));
      endLineAt(brk);
      return line;
    }
    // The line goes on past this block: keep its head in spill_.
    const std::size_t take =
        std::min(std::size_t(brk - pos_), kMaxLineLength - spilled);
    std::memcpy(spill_.data() + spilled, pos_, take);
    spilled += take;
    straddles = true;
    if (brk != end_) {
      endLineAt(brk);
      break;
    }
    pos_ = end_;
  }
  return {spill_.data(), spilled};
}

bool LineReader::endOfLog() {
  skipPendingLf();
  return !fill() || *pos_ == kCtrlZ;
}

}  // namespace vwv
