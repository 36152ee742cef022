#include "driver/console.h"

namespace vwv {

void Console::line(std::string_view text) {
  buffer_.assign(text);
  buffer_.append("\r\n");
  sink_.write(buffer_);
}

}  // namespace vwv
