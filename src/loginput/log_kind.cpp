#include "loginput/log_kind.h"

#include <algorithm>
#include <cstring>

#include "loginput/adif_reader.h"
#include "loginput/bom_skipping_source.h"
#include "loginput/memory_byte_source.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// Serves the bytes of `head`, then what `rest` has after them.
class HeadThenRest : public ByteSource {
 public:
  HeadThenRest(std::string_view head, ByteSource& rest)
      : head_(head), rest_(rest) {}

  std::size_t read(char* dst, std::size_t capacity) override {
    if (head_.empty()) return rest_.read(dst, capacity);
    const std::size_t n = std::min(capacity, head_.size());
    std::memcpy(dst, head_.data(), n);
    head_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view head_;
  ByteSource& rest_;
};

LogKind signatureKind(std::string_view line) {
  // Agreement also holds for any beginning of a signature, the empty text
  // included: a blank line would agree with every one.
  if (isBlankLine(line)) return LogKind::kNone;
  if (prefixAgree(line, "vExo for Windows ")) return LogKind::kVexo;
  if (prefixAgree(fieldText(line, {1, 13}), "START-OF-LOG:"))
    return LogKind::kCabrillo;
  if (prefixAgree(fieldText(trimBlanks(line), {1, 12}), "mon day time"))
    return LogKind::kHeaderTable;
  return LogKind::kNone;
}

// Reads from `log` into `head` until it holds `size` bytes or the log ends.
void readInto(ByteSource& log, std::string& head, std::size_t size) {
  std::size_t at = head.size();
  head.resize(size);
  while (at < size) {
    const std::size_t n = log.read(head.data() + at, size - at);
    if (n == 0) break;
    at += n;
  }
  head.resize(at);
}

// Returns where the line after the first `lines` lines of `text` starts,
// each ended by LF, CR or CR LF as LineReader ends them.
std::size_t lineStart(std::string_view text, std::uint64_t lines) {
  std::size_t at = 0;
  for (; lines > 0; --lines) {
    at = text.find_first_of("\r\n", at);
    if (at == std::string_view::npos) return text.size();
    at += text.compare(at, 2, "\r\n") == 0 ? 2 : 1;
  }
  return at;
}

}  // namespace

LogDetection detectLogKind(ByteSource& log) {
  // The head's bytes are counted after a byte order mark, which every pass
  // drops.
  std::string head;
  readInto(log, head, kByteOrderMark.size());
  readInto(log, head,
           kAdifHeadBytes + (head == kByteOrderMark ? head.size() : 0));
  HeadThenRest whole(head, log);
  LineReader reader(whole);
  if (!opensAsAdif(head)) return detectLineKind(reader);
  // An <EOH> after another layout's signature line is text of that layout,
  // such as a Cabrillo SOAPBOX: line: the log is ADIF only when it has
  // opened as ADIF before the first signature line starts.
  MemoryByteSource headOnly(head);
  LineReader headLines(headOnly);
  const LogDetection byLines = detectLineKind(headLines);
  if (byLines.kind == LogKind::kNone ||
      opensAsAdif(std::string_view(head).substr(
          0, lineStart(head, byLines.linesRead - 1))))
    return {LogKind::kAdif, {}, 0};
  return detectLineKind(reader);
}

LogDetection detectLineKind(LineReader& reader) {
  std::uint64_t linesRead = 0;
  do {
    const std::string_view line = reader.readLine();
    ++linesRead;
    const LogKind kind = signatureKind(line);
    if (kind != LogKind::kNone) return {kind, std::string(line), linesRead};
  } while (!reader.endOfLog());
  return {};
}

}  // namespace vwv
