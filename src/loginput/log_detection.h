#ifndef VWV_LOGINPUT_LOG_DETECTION_H_
#define VWV_LOGINPUT_LOG_DETECTION_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "loginput/byte_source.h"
#include "loginput/line_reader.h"
#include "loginput/log_kind.h"

namespace vwv {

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

// Reads the head of `log`: its first kAdifHeadBytes bytes after a byte
// order mark, and the mark; fewer when the log ends first. Throws IoError
// when a read fails.
std::string readLogHead(ByteSource& log);

// Returns the layout of the log whose head readLogHead gave as `head` and
// whose lines `lines` reads from its start: ADIF when the head opens as ADIF
// (see opensAsAdif) before any line that carries another layout's signature
// starts, without a line read; otherwise what detectLineKind finds.
// Throws IoError when a read fails.
LogDetection detectLogKind(std::string_view head, LineReader& lines);

// Reads lines until one carries a layout's signature and returns its kind,
// that line and how many lines were read; kNone with an empty signature when
// the log ends first. An empty line, or one of only spaces and TABs, carries
// no signature. Throws IoError when a read fails.
LogDetection detectLineKind(LineReader& lines);

}  // namespace vwv

#endif  // VWV_LOGINPUT_LOG_DETECTION_H_
