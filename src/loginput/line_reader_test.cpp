#include "loginput/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

// Reads lines the way the tally does: read, then test for the end.
std::vector<std::string> readAll(std::string_view bytes,
                                 std::size_t chunk = std::size_t(-1),
                                 std::size_t blockSize = 1 << 17) {
  MemoryByteSource source(bytes, chunk);
  LineReader reader(source, blockSize);
  std::vector<std::string> lines;
  do {
    lines.emplace_back(reader.readLine());
  } while (!reader.endOfLog());
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, SplitsAtEachKindOfBreak) {
  struct Case {
    std::string_view bytes;
    Lines expected;
  };
  const Case kCases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\n\rB", {"A", "", "B"}},  // LF CR is two line ends
      {"A\rB\rC\r", {"A", "B", "C"}},
      {"A\nB", {"A", "B"}},  // the last line needs no break
      {"A\n\n", {"A", ""}},
      {"", {""}},          // a read at the physical end gives an empty line
      {"A\n\x1a", {"A"}},  // Ctrl-Z at a line start ends the log
      {"A\x1a"
       "B\n",
       {"A\x1a"
        "B"}},                             // inside a line it is a character
      {"\x1a\nSTART", {"\x1a", "START"}},  // read first, then tested
      {std::string_view("A\0B\n", 4), {std::string("A\0B", 3)}},
      // A UTF-8 byte order mark is dropped at the very start only.
      {"\xEF\xBB\xBFSTART\r\nB", {"START", "B"}},
      {"\xEF\xBB\xBF", {""}},
      {"\xEF\xBB\xBF\r\n", {""}},
      {"\xEF\xBB\xBF\xEF\xBB\xBF", {"\xEF\xBB\xBF"}},
      {"\xEF\xBB\xBF\x1a", {"\x1a"}},
      {"\xEF\xBBX\n", {"\xEF\xBBX"}},  // not the whole mark: kept
      {"\xEF\xBB", {"\xEF\xBB"}},
      {"\xEF", {"\xEF"}},
      {"X\xEF\xBB\xBF\n\xEF\xBB\xBFZ", {"X\xEF\xBB\xBF", "\xEF\xBB\xBFZ"}},
  };
  for (const Case& c : kCases) {
    const Lines& expected = c.expected;
    EXPECT_EQ(readAll(c.bytes), expected)
        << "bytes: " << testing::PrintToString(std::string(c.bytes));
    // Block boundaries anywhere must not change the lines.
    for (const std::size_t chunk : {1u, 2u, 3u}) {
      EXPECT_EQ(readAll(c.bytes, chunk, chunk), expected)
          << "chunk " << chunk
          << " bytes: " << testing::PrintToString(std::string(c.bytes));
    }
  }
}

TEST(LineReader, ReadsALineThatBeginsWithCtrlZ) {
  MemoryByteSource source("\x1a\r\nSTART-OF-LOG: 3.0\r\n");
  LineReader reader(source);
  EXPECT_TRUE(reader.endOfLog());
  EXPECT_EQ(reader.readLine(), "\x1a");
  EXPECT_FALSE(reader.endOfLog());
  EXPECT_EQ(reader.readLine(), "START-OF-LOG: 3.0");
  EXPECT_TRUE(reader.endOfLog());
  EXPECT_EQ(reader.readLine(), "");  // past the end: empty, no error
}

TEST(LineReader, CutsLongLinesAndSkipsTheirRest) {
  const std::string longLine(300, 'x');
  const std::string bytes = longLine + "\r\nnext\r\n";
  const Lines expected = {std::string(255, 'x'), "next"};
  EXPECT_EQ(readAll(bytes), expected);
  EXPECT_EQ(readAll(bytes, 7, 7), expected);
  EXPECT_EQ(readAll(bytes, 1000, 64), expected);
  EXPECT_EQ(readAll(std::string(255, 'y') + "\n"),
            Lines{std::string(255, 'y')});
}

TEST(LineReader, PropagatesAReadFailure) {
  MemoryByteSource source("line one\nline two\n", 4, 12);
  LineReader reader(source, 4);
  EXPECT_EQ(reader.readLine(), "line one");
  EXPECT_THROW(reader.readLine(), IoError);
}

}  // namespace
}  // namespace vwv
