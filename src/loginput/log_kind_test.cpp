/*
 * Feeds short texts to detectLineKind and checks which layout it finds, which line it took for the
 * signature and how many lines it had read by then. The helper detect puts a LineReader over the
 * bytes, so the line ends, the byte order mark and Ctrl-Z are handled as in a real log. ADIF does
 * not occur here, because detectLineKind looks for signature lines alone.
 */
#include "loginput/log_kind.h"

#include <gtest/gtest.h>

#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

LogDetection detect(std::string_view bytes) {
  MemoryByteSource source(bytes);
  LineReader reader(source);
  return detectLineKind(reader);
}

// The line count includes the signature line itself, so a signature after two lines of junk gives
// 3. When no signature is found the count is 0, however many lines were read.
TEST(DetectLogKind, FindsTheFirstSignatureLine) {
  struct Case {
    std::string_view bytes;
    LogKind kind;
    std::string_view signature;
    std::uint64_t linesRead;
  };
  static const Case kCases[] = {
      {"START-OF-LOG: 3.0\r\nQSO: ...\r\n", LogKind::kCabrillo,
       "START-OF-LOG: 3.0", 1},
      {"vExo for Windows  Ver 5\r\n", LogKind::kVexo, "vExo for Windows  Ver 5",
       1},
      {"vExo\n", LogKind::kVexo, "vExo", 1},  // a beginning of the signature
      {"START\n", LogKind::kCabrillo, "START", 1},
      {"junk\nmore junk\nSTART-OF-LOG: 2.0\nQSO:\n", LogKind::kCabrillo,
       "START-OF-LOG: 2.0", 3},
      {"\x1a\nSTART-OF-LOG: 3.0\n", LogKind::kCabrillo, "START-OF-LOG: 3.0", 2},
      {"   mon day time  callsign\n", LogKind::kHeaderTable,
       "   mon day time  callsign", 1},
      // Empty and blank lines carry no signature, however many there are.
      {"\r\nSTART-OF-LOG: 3.0\r\n", LogKind::kCabrillo, "START-OF-LOG: 3.0", 2},
      {"\n \t \n\t\nvExo for Windows \n", LogKind::kVexo, "vExo for Windows ",
       4},
      {" \t \n  mon day time\n", LogKind::kHeaderTable, "  mon day time", 2},
      {"", LogKind::kNone, "", 0},  // an empty file
      {" \t \n", LogKind::kNone, "", 0},
      {"\n\n\r\n  \r", LogKind::kNone, "", 0},
      // A byte order mark is no part of the first line.
      {"\xEF\xBB\xBFSTART-OF-LOG: 3.0\r\n", LogKind::kCabrillo,
       "START-OF-LOG: 3.0", 1},
      {"\xEF\xBB\xBF\r\nSTART-OF-LOG: 3.0", LogKind::kCabrillo,
       "START-OF-LOG: 3.0", 2},
      {"\xEF\xBB\xBF", LogKind::kNone, "", 0},
      {"no signature\nhere\n", LogKind::kNone, "", 0},
      {"junk\n\x1aSTART-OF-LOG: 3.0\n", LogKind::kNone, "", 0},  // Ctrl-Z ends
  };
  for (const Case& c : kCases) {
    const LogDetection d = detect(c.bytes);
    // Printed with escapes, so that a failure message shows line ends and control characters.
    const std::string bytes = testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(d.kind, c.kind) << "bytes: " << bytes;
    EXPECT_EQ(d.signature, c.signature) << "bytes: " << bytes;
    EXPECT_EQ(d.linesRead, c.linesRead) << "bytes: " << bytes;
  }
}

}  // namespace
}  // namespace vwv
