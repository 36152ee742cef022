#ifndef VWV_DRIVER_CONSOLE_H_
#define VWV_DRIVER_CONSOLE_H_

#include <string>
#include <string_view>

#include "driver/byte_sink.h"
#include "tally/tally.h"

namespace vwv {

// The run's console. Every call reaches the sink at once, so that each
// progress mark shows as soon as it is written; lines end with CR LF.
class Console : public ProgressSink {
 public:
  explicit Console(ByteSink& sink) : sink_(sink) {}

  void line(std::string_view text = {});
  void star() override { sink_.write("*"); }
  void lineBreak() override { line(); }

 private:
  ByteSink& sink_;
  std::string buffer_;
};

}  // namespace vwv

#endif  // VWV_DRIVER_CONSOLE_H_
