/*
 * Hands out a log block by block from one reused buffer, and asks the source nothing more after
 * its first empty read.
 */
#include "loginput/log_blocks.h"

#include <algorithm>

namespace vwv {

LogBlocks::LogBlocks(ByteSource& source, std::size_t blockSize)
    : source_(source),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      block_(new char[blockSize_]) {}

std::string_view LogBlocks::next() {
  if (atEnd_) return {};
  const std::size_t n = source_.read(block_.get(), blockSize_);
  atEnd_ = n == 0;
  return {block_.get(), n};
}

}  // namespace vwv
