#ifndef VWV_LOGINPUT_LINE_READER_H_
#define VWV_LOGINPUT_LINE_READER_H_

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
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
  // call of readLine or endOfLog. The common case, a line that ends inside
  // the current block, is handled here; readLineAcrossBlocks does the rest.
  std::string_view readLine() {
    if (!pendingLf_ && pos_ != end_) {
      const char* brk = findBreak();
      if (brk != end_) return takeLine(brk);
    }
    return readLineAcrossBlocks();
  }

  // Returns true when no character is left, or when the next character is a
  // Ctrl-Z (which can only be at the start of a line). Consumes nothing of
  // the next line.
  bool endOfLog() {
    if (pendingLf_ || pos_ == end_) return endOfLogAtBlockEnd();
    return *pos_ == kCtrlZ;
  }

 private:
  static constexpr char kCtrlZ = 26;

  // Returns the first CR or LF in [pos_, end_), or end_ when there is none:
  // four groups of characters at a time, then one group, the last few one
  // by one. Nearly every line ends within four groups of its start, so the
  // first step finds its end, without a branch per group that the
  // processor would mispredict as the lengths of lines vary.
  const char* findBreak() const {
    const char* at = pos_;
    for (; std::size_t(end_ - at) >= kWideGroup; at += kWideGroup) {
      const std::uint64_t breaks = bitsOfWideGroup(at, '\r', '\n');
      if (breaks != 0) return at + std::countr_zero(breaks);
    }
    for (; std::size_t(end_ - at) >= kCharGroup; at += kCharGroup) {
      const std::uint32_t breaks = bitsOfGroup(at, '\r', '\n');
      if (breaks != 0) return at + std::countr_zero(breaks);
    }
    while (at != end_ && *at != '\r' && *at != '\n') ++at;
    return at;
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

  // Returns the line from pos_ up to the break at `brk`, cut to its first
  // kMaxLineLength characters, and moves past the break.
  std::string_view takeLine(const char* brk) {
    const std::string_view line(
        pos_, std::min(std::size_t(brk - pos_), kMaxLineLength));
    endLineAt(brk);
    return line;
  }

  // readLine at the end of the block, for a line that runs past it, and
  // after a CR that was the block's last byte.
  std::string_view readLineAcrossBlocks();
  // endOfLog in the same cases.
  bool endOfLogAtBlockEnd();
  // Makes at least one unread byte available; returns false at the end.
  bool fill();
  // Drops the LF of a CR LF pair whose CR ended the previous line.
  void skipPendingLf();

  LogBlocks blocks_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  bool pendingLf_ = false;
  std::array<char, kMaxLineLength> spill_{};
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_LINE_READER_H_
