#include "driver/failure_report.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace vwv {

namespace {

struct ReadMessage {
  int code;
  const char* message;
};

constexpr ReadMessage kReadMessages[] = {
    {ENOENT, "File not found"},      {ENAMETOOLONG, "Invalid filename"},
    {EMFILE, "Too many open files"}, {ENFILE, "Too many open files"},
    {EACCES, "Access denied"},       {EPERM, "Access denied"},
    {EBADF, "Invalid file handle"},  {EISDIR, "Invalid input"},
    {EINVAL, "Invalid input"},
};

// A stable address-like code for the place of the failure, the same in every
// run of the same build, so that reports of a failure can be compared.
std::uint32_t placeCode(const SourcePlace& where) {
  std::uint32_t hash = 2166136261u;
  auto mix = [&hash](std::string_view text) {
    for (const char c : text) hash = (hash ^ std::uint8_t(c)) * 16777619u;
  };
  mix(where.function_name());
  mix(std::to_string(where.line()));
  return hash;
}

std::string hex8(std::uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", unsigned(value));
  return digits;
}

// The source position from the project's own src/ on.
std::string_view sourcePath(const SourcePlace& where) {
  const std::string_view path = where.file_name();
  const std::size_t src = path.rfind("src/");
  return src == std::string_view::npos ? path : path.substr(src);
}

}  // namespace

std::string ioErrorMessage(const IoError& error) {
  if (error.op() == IoError::Op::kWrite) return "Disk Full";
  for (const ReadMessage& m : kReadMessages) {
    if (m.code == error.code()) return m.message;
  }
  char text[48];
  std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d",
                error.code());
  return text;
}

std::vector<std::string> failureDiagnostic(const IoError& error) {
  const std::string code = hex8(placeCode(error.where()));
  return {
      "An unhandled exception occurred at 0x" + code + " :",
      ioErrorMessage(error),
      "  0x" + code + "  " + error.what() + " in " +
          error.where().function_name(),
      "  at " + std::string(sourcePath(error.where())) + ":" +
          std::to_string(error.where().line()),
      "",
  };
}

}  // namespace vwv
