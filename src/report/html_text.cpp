#include "report/html_text.h"

#include <cstddef>
#include <cstdint>

namespace vwv {

namespace {

constexpr std::string_view kReplacement = "&#xfffd;";

// Returns the length of the well-formed UTF-8 sequence of two or more bytes
// at the start of `text` that a page may hold, or 0 when there is none. The
// ranges of the second byte leave out overlong forms, surrogates and code
// points past U+10FFFF; C1 controls and noncharacters are left out after.
std::size_t multiByteLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return std::uint8_t(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  // The C1 controls, U+0080 to U+009F.
  if (lead == 0xc2 && byte(1) < 0xa0) return 0;
  // The noncharacters: U+FDD0 to U+FDEF, and the last two code points of
  // every plane, U+FFFE, U+FFFF, U+1FFFE and so on.
  std::uint32_t code = lead & (0x7fu >> length);
  for (std::size_t i = 1; i < length; ++i) code = code << 6 | (byte(i) & 0x3fu);
  if ((code >= 0xfdd0 && code <= 0xfdef) || (code & 0xfffe) == 0xfffe) return 0;
  return length;
}

void appendAscii(std::string& out, char c) {
  switch (c) {
    case '&':
      out.append("&amp;");
      break;
    case '<':
      out.append("&lt;");
      break;
    case '>':
      out.append("&gt;");
      break;
    case '"':
      out.append("&quot;");
      break;
    case '\'':
      out.append("&#39;");
      break;
    case '\t':
    case '\n':
    case '\r':
      out.push_back(c);
      break;
    default:
      if (c < ' ' || c == '\x7f') {
        out.append(kReplacement);
      } else {
        out.push_back(c);
      }
  }
}

}  // namespace

void appendHtmlText(std::string& out, std::string_view text) {
  while (!text.empty()) {
    if (std::uint8_t(text[0]) < 0x80) {
      appendAscii(out, text[0]);
      text.remove_prefix(1);
      continue;
    }
    const std::size_t length = multiByteLength(text);
    if (length == 0) {
      out.append(kReplacement);
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
}

}  // namespace vwv
