/*
 * Joins the pieces without escaping them, so each argument is read as regular expression source
 * and a caller must escape a literal dot in a file name.
 */
#include "tests/diagnostic_pattern.h"

namespace vwv {

std::string diagnosticPattern(std::string_view message, std::string_view op,
                              std::string_view function,
                              std::string_view file) {
  std::string pattern =
      "An unhandled exception occurred at 0x([0-9A-F]{8}) :\r\n";
  pattern.append(message).append("\r\n  0x\\1  ").append(op);
  pattern.append(" failed in ").append(function).append("\r\n  at ");
  pattern.append(file).append(":[0-9]+\r\n\r\n");
  return pattern;
}

}  // namespace vwv
