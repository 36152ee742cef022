#ifndef VWV_TESTS_DIAGNOSTIC_PATTERN_H_
#define VWV_TESTS_DIAGNOSTIC_PATTERN_H_

#include <string>
#include <string_view>

namespace vwv {

// Returns a regular expression (ECMAScript) for the whole diagnostic of a
// failed read or write, each of its lines ended by CR LF: `message`, the
// failed `op` ("read" or "write"), a function that `function` matches and a
// source file that `file` matches. The third line must repeat the code of
// the first through a back reference to group 1, so a pattern around it
// must not open a group before it.
std::string diagnosticPattern(
    std::string_view message, std::string_view op,
    std::string_view function = "[A-Za-z]+",
    std::string_view file = "src/[a-z_/]+\\.(?:h|cpp)");

}  // namespace vwv

#endif  // VWV_TESTS_DIAGNOSTIC_PATTERN_H_
