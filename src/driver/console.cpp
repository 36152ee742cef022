#include "driver/console.h"

#include "loginput/byte_source.h"

namespace vwv {

Console::Console(ByteSink& sink, Clock::time_point (*now)())
    : sink_(sink), now_(now), lastFlush_(now()) {
  // The marks between two looks at the clock, two characters at most each.
  pending_.reserve(kMaxPending + 2 * kMarksPerClockLook);
}

void Console::line(std::string_view text) {
  marksLineOpen_ = false;
  pending_.append(text);
  pending_.append("\r\n");
  flush();
}

void Console::endMarksLine() {
  if (marksLineOpen_) line();
}

void Console::mark(std::string_view bytes) {
  pending_.append(bytes);
  if (--marksUntilClockLook_ > 0) return;
  marksUntilClockLook_ = kMarksPerClockLook;
  if (pending_.size() >= kMaxPending || now_() - lastFlush_ >= kMarkDelay)
    flush();
}

void Console::flush() {
  lastFlush_ = now_();
  try {
    sink_.write(pending_);
  } catch (const IoError&) {
    pending_.clear();
    throw;
  }
  pending_.clear();
}

}  // namespace vwv
