#include "loginput/line_reader.h"

#include <algorithm>
#include <cstring>

namespace vwv {

namespace {

constexpr char kCtrlZ = 26;

const char* findByte(const char* from, const char* end, char byte) {
  const void* hit = std::memchr(from, byte, std::size_t(end - from));
  return hit ? static_cast<const char*>(hit) : end;
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t blockSize)
    : source_(source), block_(std::max<std::size_t>(blockSize, 1)) {}

bool LineReader::fill() {
  if (pos_ != end_) return true;
  if (atEnd_) return false;
  const std::size_t n = source_.read(block_.data(), block_.size());
  if (n == 0) {
    atEnd_ = true;
    return false;
  }
  pos_ = block_.data();
  end_ = pos_ + n;
  nextCr_ = findByte(pos_, end_, '\r');
  nextLf_ = findByte(pos_, end_, '\n');
  return true;
}

void LineReader::skipPendingLf() {
  if (pendingLf_ && fill()) {
    pendingLf_ = false;
    if (*pos_ == '\n') ++pos_;
  }
}

const char* LineReader::findBreak() {
  if (nextCr_ < pos_) nextCr_ = findByte(pos_, end_, '\r');
  if (nextLf_ < pos_) nextLf_ = findByte(pos_, end_, '\n');
  return std::min(nextCr_, nextLf_);
}

std::string_view LineReader::readLine() {
  skipPendingLf();
  std::size_t spilled = 0;
  bool straddles = false;
  while (fill()) {
    const char* brk = findBreak();
    const std::size_t length = std::size_t(brk - pos_);
    if (brk != end_ && !straddles) {
      std::string_view line(pos_, std::min(length, kMaxLineLength));
      pendingLf_ = *brk == '\r';
      pos_ = brk + 1;
      return line;
    }
    // The line goes on past this block: keep its head in spill_.
    const std::size_t take = std::min(length, kMaxLineLength - spilled);
    std::memcpy(spill_.data() + spilled, pos_, take);
    spilled += take;
    straddles = true;
    if (brk != end_) {
      pendingLf_ = *brk == '\r';
      pos_ = brk + 1;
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
