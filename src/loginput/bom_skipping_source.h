#ifndef VWV_LOGINPUT_BOM_SKIPPING_SOURCE_H_
#define VWV_LOGINPUT_BOM_SKIPPING_SOURCE_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "loginput/byte_source.h"

namespace vwv {

// The UTF-8 byte order mark that many editors write at the start of a file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Hands out the bytes of `source` without a UTF-8 byte order mark at its very
// start; every other byte, and a mark anywhere else, passes unchanged.
class BomSkippingSource : public ByteSource {
 public:
  explicit BomSkippingSource(ByteSource& source) : source_(source) {}

  std::size_t read(char* dst, std::size_t capacity) override;

 private:
  // Reads the first bytes, as many as the mark has unless the source ends or
  // they stop agreeing with it, and drops them when they are the mark.
  void readHead();

  ByteSource& source_;
  bool started_ = false;
  std::array<char, kByteOrderMark.size()> head_{};
  std::size_t headSize_ = 0;
  std::size_t headTaken_ = 0;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_BOM_SKIPPING_SOURCE_H_
