#ifndef VWV_LOGINPUT_MEMORY_BYTE_SOURCE_H_
#define VWV_LOGINPUT_MEMORY_BYTE_SOURCE_H_

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "loginput/byte_source.h"

namespace vwv {

// Serves bytes held in memory, at most `chunk` bytes per read. When
// `failAt` is set, the read that would deliver that byte fails with EIO.
class MemoryByteSource : public ByteSource {
 public:
  static constexpr std::size_t kNever = std::size_t(-1);

  explicit MemoryByteSource(std::string_view bytes,
                            std::size_t chunk = std::size_t(-1),
                            std::size_t failAt = kNever)
      : bytes_(bytes),
        chunk_(std::max<std::size_t>(chunk, 1)),
        failAt_(failAt) {}

  std::size_t read(char* dst, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, chunk_, bytes_.size() - offset_});
    if (failAt_ != kNever && failAt_ < offset_ + std::max<std::size_t>(n, 1))
      throw IoError(IoError::Op::kRead, EIO);
    std::memcpy(dst, bytes_.data() + offset_, n);
    offset_ += n;
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  std::size_t failAt_;
  std::size_t offset_ = 0;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_MEMORY_BYTE_SOURCE_H_
