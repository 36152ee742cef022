#ifndef VWV_REPORT_FORMAT_INT_H_
#define VWV_REPORT_FORMAT_INT_H_

#include <cstdint>
#include <string>

namespace vwv {

// Appends the decimal digits of `value` (with a minus sign when negative),
// padded on the left with spaces to at least `width` characters; a longer
// number is written whole.
void formatInt(std::string& out, std::int64_t value, int width = 0);

}  // namespace vwv

#endif  // VWV_REPORT_FORMAT_INT_H_
