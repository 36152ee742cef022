/*
 * Holds back the source's first bytes until they match the mark or differ, then drops or replays
 * them before reading straight through.
 */
#include "loginput/bom_skipping_source.h"

#include <algorithm>
#include <cstring>

namespace vwv {

void BomSkippingSource::readHead() {
  started_ = true;
  while (headSize_ < head_.size()) {
    const std::size_t n =
        source_.read(head_.data() + headSize_, head_.size() - headSize_);
    // A source that ends after EF BB keeps both bytes for read() to hand out.
    if (n == 0) return;
    headSize_ += n;
    if (!kByteOrderMark.starts_with({head_.data(), headSize_})) return;
  }
  headSize_ = 0;  // it is the mark
}

std::size_t BomSkippingSource::read(char* dst, std::size_t capacity) {
  if (!started_) readHead();
  // Both are 0 once the mark is dropped.
  if (headTaken_ == headSize_) return source_.read(dst, capacity);
  const std::size_t n = std::min(capacity, headSize_ - headTaken_);
  std::memcpy(dst, head_.data() + headTaken_, n);
  headTaken_ += n;
  return n;
}

}  // namespace vwv
