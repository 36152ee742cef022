#include "loginput/complete_part.h"

#include <algorithm>
#include <cstdint>

#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

bool isNameCharacter(char c) {
  return isAsciiDigit(c) || isAsciiLetter(c) || c == '_';
}

bool endsRecordOrHeader(std::string_view name) {
  return name.size() == 3 &&
         (startsWithCapitals(name, "EOR") || startsWithCapitals(name, "EOH"));
}

// Returns the end of the last <EOR> or <EOH> tag of the ADIF log `log`.
// A tag is "<" NAME ">"; a data specifier is "<" NAME ":" LENGTH [":" TYPE]
// ">" with one letter as its type, and its LENGTH bytes of value are
// skipped; anything else from "<" on is text, and the scan goes on at the
// byte that ended it.
std::size_t adifCompletePart(std::string_view log) {
  std::size_t complete = 0;
  std::size_t p = 0;
  while ((p = log.find('<', p)) != std::string_view::npos) {
    const std::size_t nameStart = ++p;
    while (p < log.size() && isNameCharacter(log[p])) ++p;
    if (p == log.size()) break;
    const std::string_view name = log.substr(nameStart, p - nameStart);
    if (log[p] == '>') {
      if (endsRecordOrHeader(name)) complete = p + 1;
      ++p;
      continue;
    }
    if (log[p] != ':' || name.empty()) continue;
    const std::size_t digits = ++p;
    // Longer than any log: the value runs to its end.
    std::uint64_t length = 0;
    for (; p < log.size() && isAsciiDigit(log[p]); ++p)
      length = std::min<std::uint64_t>(
          length * 10 + std::uint64_t(log[p] - '0'), log.size());
    if (p == log.size()) break;
    if (p == digits || (log[p] != '>' && log[p] != ':')) continue;
    if (log[p] == ':') {
      if (++p == log.size()) break;
      if (!isAsciiLetter(log[p])) continue;
      if (++p == log.size()) break;
      if (log[p] != '>') continue;
    }
    const std::size_t value = p + 1;
    if (length >= log.size() - value) break;
    p = value + std::size_t(length);
  }
  return complete;
}

}  // namespace

std::size_t completeLogPart(std::string_view log) {
  MemoryByteSource source(log);
  if (LogInput(source).detection().kind == LogKind::kAdif)
    return adifCompletePart(log);
  const std::size_t lineEnd = log.find_last_of("\r\n");
  return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}

}  // namespace vwv
