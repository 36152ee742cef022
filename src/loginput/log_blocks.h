#ifndef VWV_LOGINPUT_LOG_BLOCKS_H_
#define VWV_LOGINPUT_LOG_BLOCKS_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "loginput/bom_skipping_source.h"
#include "loginput/byte_source.h"

namespace vwv {

// The bytes of a log in blocks of a fixed size, read one at a time into the
// same memory, without a UTF-8 byte order mark at the very start, so that
// every pass over a log sees the same bytes.
class LogBlocks {
 public:
  LogBlocks(ByteSource& source, std::size_t blockSize);

  // Reads the next block over the last and returns its bytes; empty at the
  // end of the log, and at every call after. Throws IoError when the read
  // fails.
  std::string_view next();

 private:
  BomSkippingSource source_;
  std::size_t blockSize_;
  // Not zeroed: a short log touches only the pages that read(2) fills.
  std::unique_ptr<char[]> block_;
  bool atEnd_ = false;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_BLOCKS_H_
