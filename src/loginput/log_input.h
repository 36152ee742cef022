#ifndef VWV_LOGINPUT_LOG_INPUT_H_
#define VWV_LOGINPUT_LOG_INPUT_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "loginput/byte_source.h"
#include "loginput/line_reader.h"
#include "loginput/log_detection.h"
#include "loginput/qso_reader.h"

namespace vwv {

// A log read once from its start: its layout, found from its first bytes and
// lines, then its QSOs from where detection stopped, by the reader of that
// layout.
class LogInput {
 public:
  // Reads the head of `log`, which must outlive this, and finds its layout.
  // Throws IoError when a read fails.
  explicit LogInput(ByteSource& log);

  const LogDetection& detection() const { return detection_; }

  // Returns the reader of the log's QSOs; null for a layout that is not
  // counted (a header table, or none).
  QsoReader* qsos() { return qsos_.get(); }

 private:
  // Serves the head, then what the log has after it.
  class HeadThenRest : public ByteSource {
   public:
    HeadThenRest(std::string head, ByteSource& rest)
        : head_(std::move(head)), rest_(rest) {}
    std::size_t read(char* dst, std::size_t capacity) override;
    std::string_view head() const { return head_; }

   private:
    std::string head_;
    std::size_t served_ = 0;
    ByteSource& rest_;
  };

  HeadThenRest log_;
  LineReader lines_;
  LogDetection detection_;
  std::unique_ptr<QsoReader> qsos_;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_INPUT_H_
