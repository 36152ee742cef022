#ifndef VWV_LOGINPUT_LINE_READER_H_
#define VWV_LOGINPUT_LINE_READER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "loginput/byte_source.h"
#include "loginput/log_blocks.h"
#include "loginput/text_primitives.h"

namespace vwv {

// Splits a byte stream into log lines. LF, CR and CR LF each end a line; a
// line is cut to its first 255 characters and the rest of it is skipped. A
// UTF-8 byte order mark at the very start is no part of the first line, so
// every pass over a log sees the same lines.
// Reads the source in large blocks and hands out views, without a copy per
// line unless a line straddles two blocks.
class LineReader {
 public:
  explicit LineReader(ByteSource& source, std::size_t blockSize = 1 << 17);

  // Returns the next line without its break. At the physical end it returns
  // the empty text, which is no error. The view stays valid until the next
  // call of readLine or endOfLog. Inline where the line ends in the block,
  // as nearly every line does.
  std::string_view readLine() {
    if (!pendingLf_ && pos_ != end_) {
      const char* const brk = findBreak();
      if (brk != end_) {
        const std::string_view line(
            pos_, std::min(std::size_t(brk - pos_), kMaxLineLength));
        endLineAt(brk);
        return line;
      }
    }
    return readLineAcrossBlocks();
  }

  // Returns true when no character is left, or when the next character is a
  // Ctrl-Z (which can only be at the start of a line). Consumes nothing of
  // the next line.
  bool endOfLog() {
    if (!pendingLf_ && pos_ != end_) return *pos_ == kCtrlZ;
    return endOfLogAcrossBlocks();
  }

 private:
  static constexpr char kCtrlZ = 26;

  // readLine and endOfLog where the next line may start or end in a later
  // block.
  std::string_view readLineAcrossBlocks();
  bool endOfLogAcrossBlocks();
  // Returns the first CR or LF in [pos_, end_), or end_ when there is none.
  const char* findBreak() {
    if (nextCr_ == nullptr || nextCr_ < pos_) nextCr_ = find(pos_, '\r');
    if (nextLf_ == nullptr || nextLf_ < pos_) nextLf_ = find(pos_, '\n');
    return std::min(nextCr_, nextLf_);
  }
  // Returns the first `c` in [from, end_), or end_.
  const char* find(const char* from, char c) const {
    const void* hit = std::memchr(from, c, std::size_t(end_ - from));
    return hit != nullptr ? static_cast<const char*>(hit) : end_;
  }
  // Moves past the break at `brk`. The LF of a CR LF pair is dropped at
  // once when it is in the block, or by the next read when it is not.
  void endLineAt(const char* brk) {
    pos_ = brk + 1;
    if (*brk != '\r') return;
    if (pos_ == end_) {
      pendingLf_ = true;
    } else if (*pos_ == '\n') {
      ++pos_;
    }
  }
  // Makes at least one unread byte available; returns false at the end.
  bool fill();
  // Drops the LF of a CR LF pair whose CR ended the previous line.
  void skipPendingLf();

  LogBlocks blocks_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  // The next CR and the next LF at or after pos_ in the block, or end_; null
  // until searched for. Each is kept until a line passes it, so that a log
  // with one kind of break is searched once for the other.
  const char* nextCr_ = nullptr;
  const char* nextLf_ = nullptr;
  bool pendingLf_ = false;
  std::array<char, kMaxLineLength> spill_{};
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_LINE_READER_H_
