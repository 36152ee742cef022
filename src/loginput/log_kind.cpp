#include "loginput/log_kind.h"

#include <algorithm>
#include <cstring>

#include "loginput/adif_reader.h"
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

}  // namespace

LogDetection detectLogKind(ByteSource& log) {
  std::string head(kAdifHeadBytes, '\0');
  std::size_t size = 0;
  while (size < head.size()) {
    const std::size_t n = log.read(head.data() + size, head.size() - size);
    if (n == 0) break;
    size += n;
  }
  head.resize(size);
  if (opensAsAdif(head)) return {LogKind::kAdif, {}, 0};
  HeadThenRest whole(head, log);
  LineReader reader(whole);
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
