#ifndef VWV_LOGINPUT_BYTE_SOURCE_H_
#define VWV_LOGINPUT_BYTE_SOURCE_H_

#include <cstddef>
#include <exception>

namespace vwv {

// Where in the source something was raised. Works like
// std::source_location, which clang 14 cannot give on libstdc++ (the fuzz
// build uses it).
class SourcePlace {
 public:
  static constexpr SourcePlace current(
      const char* file = __builtin_FILE(),
      const char* function = __builtin_FUNCTION(),
      unsigned line = __builtin_LINE()) {
    return SourcePlace(file, function, line);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr const char* function_name() const { return function_; }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr SourcePlace(const char* file, const char* function, unsigned line)
      : file_(file), function_(function), line_(line) {}

  const char* file_;
  const char* function_;
  unsigned line_;
};

// A read or write that failed on a file that is already open. It travels up
// to the driver, which ends the run with a diagnostic.
class IoError : public std::exception {
 public:
  enum class Op { kRead, kWrite };

  IoError(Op op, int code, SourcePlace where = SourcePlace::current())
      : op_(op), code_(code), where_(where) {}

  const char* what() const noexcept override {
    return op_ == Op::kRead ? "read failed" : "write failed";
  }
  Op op() const { return op_; }
  // The operating system's error number.
  int code() const { return code_; }
  const SourcePlace& where() const { return where_; }

 private:
  Op op_;
  int code_;
  SourcePlace where_;
};

// Where the bytes of a log come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `capacity` bytes into `dst` and returns how many were read;
  // 0 only at the end. Throws IoError when the read fails.
  virtual std::size_t read(char* dst, std::size_t capacity) = 0;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_BYTE_SOURCE_H_
