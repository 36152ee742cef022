#ifndef VWV_LOGINPUT_LOG_KIND_H_
#define VWV_LOGINPUT_LOG_KIND_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "loginput/byte_source.h"
#include "loginput/line_reader.h"

namespace vwv {

// The layouts a log can have.
enum class LogKind : std::int16_t {
  kNone = -1,
  kVexo = 1,  // the Vexo text export
  kCabrillo = 2,
  kHeaderTable = 3,  // a table described by its own column-header line
  kAdif = 4,         // the tagged records that logging programs exchange
};

struct LogDetection {
  LogKind kind = LogKind::kNone;
  // The line on which detection stopped, as read; empty when none matched.
  std::string signature;
  // The lines read up to and including the signature line; none of them
  // belongs to the log's body.
  std::uint64_t linesRead = 0;
};

// The bytes at the start of a log, after a byte order mark, in which an
// <EOH> makes it ADIF.
inline constexpr std::size_t kAdifHeadBytes = 64 * 1024;

// Returns the layout of the log `log` holds: ADIF when its first
// kAdifHeadBytes bytes open as ADIF (see opensAsAdif) before any line that
// carries another layout's signature starts; otherwise what detectLineKind
// finds. Throws IoError when a read fails.
LogDetection detectLogKind(ByteSource& log);

// Reads lines until one carries a layout's signature and returns its kind,
// that line and how many lines were read; kNone with an empty signature when
// the log ends first. An empty line, or one of only spaces and TABs, carries
// no signature. Throws IoError when a read fails.
LogDetection detectLineKind(LineReader& reader);

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_KIND_H_
