#ifndef VWV_DRIVER_CONSOLE_H_
#define VWV_DRIVER_CONSOLE_H_

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "driver/byte_sink.h"
#include "tally/tally.h"

namespace vwv {

// The run's console, and the one place where its bytes wait to be written;
// lines end with CR LF. A line goes to the sink at once, together with the
// progress marks before it, so that nothing the run says waits behind a slow
// step or typed input. The marks of the counting pass, which come by the
// hundred thousand, are gathered and go to the sink about every 1/20 s, so
// that they cost few system calls and still show promptly. A failed write
// throws IoError from the call that hands the bytes over; they are dropped.
// A quiet console writes only the messages of a stop.
class Console : public ProgressSink {
 public:
  using Clock = std::chrono::steady_clock;

  // `now` reads the monotonic clock; a test can give its own.
  explicit Console(ByteSink& sink, Clock::time_point (*now)() = Clock::now,
                   bool quiet = false);

  void line(std::string_view text = {});
  // Writes the message of a stop, also on a quiet console.
  void stopLine(std::string_view text);
  // Starts the lines of the next log with `header`, which names it, at once;
  // on a quiet console, before its first message of a stop. Empty: none.
  void startLog(std::string header);
  // Ends the line of progress marks, when one is open, so that what comes
  // next starts a line of its own.
  void endMarksLine();
  void star() override;
  void lineBreak() override;

 private:
  // Marks that wait no longer than this once the clock is looked at.
  static constexpr Clock::duration kMarkDelay = std::chrono::milliseconds(50);
  // The clock is looked at once per this many marks: the counting pass
  // makes one every ten QSO lines, so this is a look per 160 lines, a few
  // microseconds of a fast run, which costs nothing beside the lines; and a
  // slow log's first marks wait for no more than these few.
  static constexpr int kMarksPerClockLook = 16;
  // However fast the run, no more than about this waits: a few writes for a
  // log of a million lines, in a buffer that is made once.
  static constexpr std::size_t kMaxPending = std::size_t{1} << 14;

  void mark(std::string_view bytes);
  void flush();

  ByteSink& sink_;
  Clock::time_point (*now_)();
  bool quiet_;
  std::string header_;  // the log's, until it is written
  Clock::time_point lastFlush_;
  int marksUntilClockLook_ = kMarksPerClockLook;
  bool marksLineOpen_ = false;
  std::string pending_;
};

}  // namespace vwv

#endif  // VWV_DRIVER_CONSOLE_H_
