#ifndef VWV_DRIVER_BYTE_SINK_H_
#define VWV_DRIVER_BYTE_SINK_H_

#include <string_view>

namespace vwv {

// Where the console's bytes go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes` at once. Throws IoError when it cannot.
  virtual void write(std::string_view bytes) = 0;
};

}  // namespace vwv

#endif  // VWV_DRIVER_BYTE_SINK_H_
