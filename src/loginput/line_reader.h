#ifndef VWV_LOGINPUT_LINE_READER_H_
#define VWV_LOGINPUT_LINE_READER_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "loginput/byte_source.h"
#include "loginput/log_blocks.h"
#include "loginput/text_primitives.h"

namespace vwv {

// Splits a byte stream into log lines. LF, CR and CR LF each end a line; a
// line is cut to its first 255 characters and the rest of it is skipped. A
// UTF-8 byte order mark at the very start is no part of the first line.
// Reads the source in large blocks and hands out views, without a copy per
// line unless a line straddles two blocks.
class LineReader {
 public:
  explicit LineReader(ByteSource& source, std::size_t blockSize = 1 << 17);

  // Returns the next line without its break. At the physical end it returns
  // the empty text, which is no error. The view stays valid until the next
  // call of readLine or endOfLog.
  std::string_view readLine();

  // Returns true when no character is left, or when the next character is a
  // Ctrl-Z (which can only be at the start of a line). Consumes nothing of
  // the next line.
  bool endOfLog();

 private:
  // Makes at least one unread byte available; returns false at the end.
  bool fill();
  // Drops the LF of a CR LF pair whose CR ended the previous line.
  void skipPendingLf();
  // Returns the first CR or LF in [pos_, end_), or end_ when there is none.
  const char* findBreak();
  // Moves past the break at `brk`. The LF of a CR LF pair is dropped at
  // once when it is in the block, or by the next read when it is not.
  void endLineAt(const char* brk);

  LogBlocks blocks_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;
  // The first LF at or after pos_ in the block, or end_; null until searched
  // for. It is kept until a line passes it, so that a log whose lines end in
  // CR alone is searched once for an LF.
  const char* nextLf_ = nullptr;
  bool pendingLf_ = false;
  std::array<char, kMaxLineLength> spill_{};
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_LINE_READER_H_
