#ifndef VWV_WEB_FIND_BYTE_H_
#define VWV_WEB_FIND_BYTE_H_

#include <cstddef>

namespace vwv {

// Returns the first of the `size` bytes at `data` that equals `c`, or null
// when none does: std::memchr, eight bytes at a time. The browser build
// gives it as its memchr, in place of its C library's, which takes four at a
// time and one at a time at each end, and which the line reader calls for
// every line.
const void* findByte(const void* data, unsigned char c, std::size_t size);

}  // namespace vwv

#endif  // VWV_WEB_FIND_BYTE_H_
