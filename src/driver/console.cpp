/*
 * Gathers output in pending_ and hands it to the sink. Lines and stop messages flush at once,
 * taking waiting marks along; star and lineBreak go through mark, which considers a flush only at
 * every 16th mark. marksLineOpen_ records whether stars still wait for their line end.
 */
#include "driver/console.h"

#include "loginput/byte_source.h"

namespace vwv {

Console::Console(ByteSink& sink, Clock::time_point (*now)(), bool quiet)
    : sink_(sink), now_(now), quiet_(quiet), lastFlush_(now()) {
  // The marks between two looks at the clock, two characters at most each.
  pending_.reserve(kMaxPending + 2 * kMarksPerClockLook);
}

void Console::line(std::string_view text) {
  if (quiet_) return;
  marksLineOpen_ = false;
  pending_.append(text);
  pending_.append("\r\n");
  flush();
}

void Console::stopLine(std::string_view text) {
  // The header is cleared once used, so only the first stop message of a log carries it.
  if (quiet_ && !header_.empty()) {
    pending_.append(header_);
    pending_.append("\r\n");
  }
  header_.clear();
  marksLineOpen_ = false;
  pending_.append(text);
  pending_.append("\r\n");
  flush();
}

void Console::startLog(std::string header) {
  header_ = std::move(header);
  if (quiet_ || header_.empty()) return;
  line(header_);
  header_.clear();
}

void Console::endMarksLine() {
  if (marksLineOpen_) line();
}

void Console::star() {
  if (quiet_) return;
  marksLineOpen_ = true;
  mark("*");
}

void Console::lineBreak() {
  if (quiet_) return;
  marksLineOpen_ = false;
  mark("\r\n");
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
    // Without this, the next flush would send the failed bytes again.
    pending_.clear();
    throw;
  }
  pending_.clear();
}

}  // namespace vwv
