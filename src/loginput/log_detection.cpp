#include "loginput/log_detection.h"

#include "loginput/adif_reader.h"
#include "loginput/bom_skipping_source.h"
#include "loginput/memory_byte_source.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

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

std::string readLogHead(ByteSource& log) {
  // The head's bytes are counted after a byte order mark.
  std::string head;
  readInto(log, head, kByteOrderMark.size());
  readInto(log, head,
           kAdifHeadBytes + (head == kByteOrderMark ? head.size() : 0));
  return head;
}

LogDetection detectLogKind(std::string_view head, LineReader& lines) {
  // An <EOH> after another layout's signature line is text of that layout,
  // such as a Cabrillo SOAPBOX: line: the log is ADIF only when it opens as
  // ADIF before the first signature line of its head starts.
  MemoryByteSource headOnly(head);
  LineReader headLines(headOnly);
  const LogDetection byLines = detectLineKind(headLines);
  const std::size_t beforeSignature =
      byLines.kind == LogKind::kNone ? head.size()
                                     : lineStart(head, byLines.linesRead - 1);
  if (opensAsAdif(head.substr(0, beforeSignature)))
    return {LogKind::kAdif, {}, 0};
  return detectLineKind(lines);
}

LogDetection detectLineKind(LineReader& lines) {
  std::uint64_t linesRead = 0;
  do {
    const std::string_view line = lines.readLine();
    ++linesRead;
    const LogKind kind = signatureKind(line);
    if (kind != LogKind::kNone) return {kind, std::string(line), linesRead};
  } while (!lines.endOfLog());
  return {};
}

}  // namespace vwv
