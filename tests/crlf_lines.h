#ifndef VWV_TESTS_CRLF_LINES_H_
#define VWV_TESTS_CRLF_LINES_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vwv {

// Splits `text` into its lines, each of which must end with CR LF.
inline std::vector<std::string> crlfLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t eol = text.find("\r\n", from);
    EXPECT_NE(eol, std::string::npos) << "every line ends with CR LF";
    if (eol == std::string::npos) break;
    out.push_back(text.substr(from, eol - from));
    from = eol + 2;
  }
  return out;
}

}  // namespace vwv

#endif  // VWV_TESTS_CRLF_LINES_H_
