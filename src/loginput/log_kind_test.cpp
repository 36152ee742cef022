#include "loginput/log_kind.h"

#include <gtest/gtest.h>

#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

LogDetection detect(std::string_view bytes) {
  MemoryByteSource source(bytes);
  LineReader reader(source);
  return detectLogKind(reader);
}

TEST(DetectLogKind, FindsTheFirstSignatureLine) {
  struct Case {
    std::string_view bytes;
    LogKind kind;
    std::string_view signature;
  };
  static const Case kCases[] = {
      {"START-OF-LOG: 3.0\r\nQSO: ...\r\n", LogKind::kCabrillo,
       "START-OF-LOG: 3.0"},
      {"vExo for Windows  Ver 5\r\n", LogKind::kVexo,
       "vExo for Windows  Ver 5"},
      {"\r\nSTART-OF-LOG: 3.0\r\n", LogKind::kVexo, ""},  // empty line first
      {"", LogKind::kVexo, ""},                           // empty file
      {"vExo\n", LogKind::kVexo, "vExo"},  // a beginning of the signature
      {"START\n", LogKind::kCabrillo, "START"},
      {"junk\nmore junk\nSTART-OF-LOG: 2.0\nQSO:\n", LogKind::kCabrillo,
       "START-OF-LOG: 2.0"},
      {"\x1a\nSTART-OF-LOG: 3.0\n", LogKind::kCabrillo, "START-OF-LOG: 3.0"},
      {"   mon day time  callsign\n", LogKind::kHeaderTable,
       "   mon day time  callsign"},
      {" \t \n", LogKind::kHeaderTable, " \t "},  // only blanks
      {"no signature\nhere\n", LogKind::kNone, ""},
      {"junk\n\x1aSTART-OF-LOG: 3.0\n", LogKind::kNone, ""},  // Ctrl-Z ends it
  };
  for (const Case& c : kCases) {
    const LogDetection d = detect(c.bytes);
    EXPECT_EQ(d.kind, c.kind) << "bytes: " << c.bytes;
    EXPECT_EQ(d.signature, c.signature) << "bytes: " << c.bytes;
  }
}

}  // namespace
}  // namespace vwv
