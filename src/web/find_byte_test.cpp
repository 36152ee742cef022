#include "web/find_byte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vwv {
namespace {

// Every place of a match, none, or a second one after it, in runs of every
// length up to three words at every alignment, among neighbours that differ
// from the byte sought by a borrow, a low bit or the high bit.
TEST(FindByte, AgreesWithMemchr) {
  const unsigned char sought[] = {0x00, '\n', '\r', '<', 0x7f, 0x80, 0xff};
  for (const unsigned char c : sought) {
    const unsigned char fills[] = {
        static_cast<unsigned char>(c + 1), static_cast<unsigned char>(c - 1),
        static_cast<unsigned char>(c ^ 0x80), 0x00, 0xff};
    for (const unsigned char fill : fills) {
      if (fill == c) continue;
      for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t size = 0; size <= 24; ++size) {
          for (std::size_t hit = 0; hit <= size; ++hit) {
            std::vector<unsigned char> bytes(start + size + 8, fill);
            unsigned char* data = bytes.data() + start;
            if (hit < size) data[hit] = c;
            if (hit + 3 < size) data[hit + 3] = c;
            data[size] = c;  // just past the end: never found
            EXPECT_EQ(findByte(data, c, size), std::memchr(data, c, size))
                << "byte " << int{c} << ", fill " << int{fill} << ", start "
                << start << ", size " << size << ", hit " << hit;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vwv
