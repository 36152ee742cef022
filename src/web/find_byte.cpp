#include "web/find_byte.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace vwv {

static_assert(std::endian::native == std::endian::little,
              "the first byte of a word read from memory is its lowest");

const void* findByte(const void* data, unsigned char c, std::size_t size) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const std::uint64_t pattern = kOnes * c;
  const auto* p = static_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t x = word ^ pattern;
    // A byte of x is zero where the word holds c. A borrow runs only upwards
    // from such a byte, so the lowest byte flagged is the first match.
    const std::uint64_t hits = (x - kOnes) & ~x & kHighs;
    if (hits != 0) return p + std::countr_zero(hits) / 8;
  }
  for (; p != end; ++p)
    if (*p == c) return p;
  return nullptr;
}

}  // namespace vwv

#ifdef __EMSCRIPTEN__
extern "C" void* memchr(const void* data, int c, std::size_t size) {
  return const_cast<void*>(
      vwv::findByte(data, static_cast<unsigned char>(c), size));
}
#endif
