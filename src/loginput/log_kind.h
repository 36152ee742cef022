#ifndef VWV_LOGINPUT_LOG_KIND_H_
#define VWV_LOGINPUT_LOG_KIND_H_

#include <cstdint>

namespace vwv {

// The layouts a log can have.
enum class LogKind : std::int16_t {
  kNone = -1,
  kVexo = 1,  // the Vexo text export
  kCabrillo = 2,
  kHeaderTable = 3,  // a table described by its own column-header line
  kAdif = 4,         // the tagged records that logging programs exchange
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_KIND_H_
