#include "loginput/log_detection.h"

#include <gtest/gtest.h>

#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

LogDetection detect(std::string_view bytes, std::size_t chunk) {
  MemoryByteSource source(bytes, chunk);
  return LogInput(source).detection();
}

// The chunks the log's bytes come in: whole, one at a time, a few.
constexpr std::size_t kChunks[] = {std::size_t(-1), 1, 7};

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
    for (const std::size_t chunk : kChunks) {
      const LogDetection d = detect(c.bytes, chunk);
      const std::string bytes = testing::PrintToString(std::string(c.bytes));
      EXPECT_EQ(d.kind, c.kind) << "bytes: " << bytes;
      EXPECT_EQ(d.signature, c.signature) << "bytes: " << bytes;
      EXPECT_EQ(d.linesRead, c.linesRead) << "bytes: " << bytes;
    }
  }
}

TEST(DetectLogKind, FindsAdifBeforeTheLineTests) {
  const std::string filler(kAdifHeadBytes, 'x');
  struct Case {
    std::string bytes;
    LogKind kind;
  };
  const Case kCases[] = {
      {"<CALL:4>K3LR <EOR>", LogKind::kAdif},
      {"\r\n \t\n<eor>", LogKind::kAdif},
      {"<eoh>", LogKind::kAdif},
      {"\xEF\xBB\xBF<band:3>20m", LogKind::kAdif},
      {"<ADIF_VER:5>3.1.4 <EOH>", LogKind::kAdif},
      {"ADIF export\n<ADIF_VER:5>3.1.4\n<EoH>\n", LogKind::kAdif},
      // An <EOH> in the first 64 KiB makes ADIF, unless a line before it
      // carries another layout's signature.
      {"<html><eoh>", LogKind::kAdif},
      {"ADIF export\n\r\n<EOH>\nSTART-OF-LOG: 3.0\n", LogKind::kAdif},
      {"junk\r<EOH>\r\nvExo for Windows \r\n", LogKind::kAdif},
      {"START-OF-LOG: 3.0\nSOAPBOX: <EOH>\n", LogKind::kCabrillo},
      {"\xEF\xBB\xBFjunk\r\nSTART-OF-LOG: 3.0 <EOH>\r\n", LogKind::kCabrillo},
      {"x\n  mon day time  <eoh>\n", LogKind::kHeaderTable},
      // The 64 KiB are counted after a byte order mark. Past them an <EOH>
      // makes nothing, nor does a first "<" that opens no record.
      {filler.substr(5) + "<EOH>", LogKind::kAdif},
      {"\xEF\xBB\xBF" + filler.substr(5) + "<EOH>", LogKind::kAdif},
      {filler.substr(4) + "<EOH>", LogKind::kNone},
      {"\xEF\xBB\xBF" + filler.substr(4) + "<EOH>", LogKind::kNone},
      {"START-OF-LOG: 3.0\n" + filler + "<EOH>\n", LogKind::kCabrillo},
      {filler + "\n<EOH>", LogKind::kNone},
      {"<html>\n<body>START-OF-LOG: 3.0\n", LogKind::kNone},
      {"<CALL:4", LogKind::kNone},
      {"<APP_LoTW_EOF>\n<CALL:4>K3LR <EOR>", LogKind::kNone},
      {"<?xml version=\"1.0\"?>\n<ADX><HEADER></HEADER></ADX>\n",
       LogKind::kNone},  // the XML form is not read
      {"START-OF-LOG: 3.0\nQSO: <CALL:4>\n", LogKind::kCabrillo},
      // A byte order mark elsewhere is text.
      {"\n\xEF\xBB\xBF<CALL:4>K3LR <EOR>", LogKind::kNone},
  };
  for (const Case& c : kCases) {
    for (const std::size_t chunk : kChunks) {
      const LogDetection d = detect(c.bytes, chunk);
      const std::string bytes =
          testing::PrintToString(std::string(c.bytes.substr(0, 40)));
      EXPECT_EQ(d.kind, c.kind) << "bytes: " << bytes;
      if (c.kind == LogKind::kAdif) {
        EXPECT_EQ(d.signature, "") << "bytes: " << bytes;
        EXPECT_EQ(d.linesRead, 0u) << "bytes: " << bytes;
      }
    }
  }
}

}  // namespace
}  // namespace vwv
