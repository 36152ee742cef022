#include "loginput/log_kind.h"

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

}  // namespace

LogDetection detectLogKind(LineReader& reader) {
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
