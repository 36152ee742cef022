// Reads the fuzzer's bytes as a log, once in large blocks and once in tiny
// ones chosen by the first byte, and checks that both give the same lines,
// that no line holds a break or passes 255 characters, and that the reader
// ends after at most one line per byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "loginput/line_reader.h"
#include "loginput/memory_byte_source.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::string> readAll(std::string_view bytes, std::size_t chunk,
                                 std::size_t blockSize) {
  vwv::MemoryByteSource source(bytes, chunk);
  vwv::LineReader reader(source, blockSize);
  std::vector<std::string> lines;
  do {
    const std::string_view line = reader.readLine();
    require(line.size() <= vwv::kMaxLineLength);
    require(line.find_first_of("\r\n") == std::string_view::npos);
    lines.emplace_back(line);
    require(lines.size() <= bytes.size() + 1);
  } while (!reader.endOfLog());
  // Past the physical end every read is an empty line.
  if (bytes.find('\x1a') == std::string_view::npos)
    require(reader.readLine().empty() && reader.endOfLog());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 8;
  const std::size_t blockSize = 1 + data[0] / 8;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                               size - 1);
  require(readAll(bytes, chunk, blockSize) ==
          readAll(bytes, std::size_t(-1), 1 << 17));
  return 0;
}
