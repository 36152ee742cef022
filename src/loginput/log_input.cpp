#include "loginput/log_input.h"

#include <algorithm>
#include <cstring>

#include "loginput/adif_reader.h"
#include "loginput/cabrillo_reader.h"
#include "loginput/vexo_reader.h"

namespace vwv {

std::size_t LogInput::HeadThenRest::read(char* dst, std::size_t capacity) {
  if (served_ == head_.size()) return rest_.read(dst, capacity);
  const std::size_t n = std::min(capacity, head_.size() - served_);
  std::memcpy(dst, head_.data() + served_, n);
  served_ += n;
  return n;
}

LogInput::LogInput(ByteSource& log)
    : log_(readLogHead(log), log),
      lines_(log_),
      detection_(detectLogKind(log_.head(), lines_)) {
  // The line layouts go on with the lines after detection's; ADIF, which
  // detection found in the head without a line read, is read from the start.
  switch (detection_.kind) {
    case LogKind::kVexo:
      qsos_ = std::make_unique<VexoReader>(lines_);
      break;
    case LogKind::kCabrillo:
      qsos_ = std::make_unique<CabrilloReader>(lines_);
      break;
    case LogKind::kAdif:
      qsos_ = std::make_unique<AdifReader>(log_);
      break;
    case LogKind::kHeaderTable:  // recognised, not counted
    case LogKind::kNone:
      break;
  }
}

}  // namespace vwv
