#include "loginput/line_reader.h"

#include <algorithm>
#include <cstring>

namespace vwv {

namespace {

constexpr char kCtrlZ = 26;

bool isBreak(char c) { return c == '\r' || c == '\n'; }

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
  return true;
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
    const char* const brk = std::find_if(pos_, end_, isBreak);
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
