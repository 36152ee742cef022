/*
 * Formats the number on the stack first, so that its length is known before the padding is
 * appended.
 */
#include "report/format_int.h"

#include <charconv>

namespace vwv {

void formatInt(std::string& out, std::int64_t value, int width) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const auto length = result.ptr - digits;
  if (width > length) out.append(std::size_t(width - length), ' ');
  out.append(digits, std::size_t(length));
}

}  // namespace vwv
