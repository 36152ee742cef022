#ifndef VWV_LOGINPUT_BYTE_SOURCE_H_
#define VWV_LOGINPUT_BYTE_SOURCE_H_

#include <cstddef>
#include <exception>
#include <source_location>

namespace vwv {

// A read or write that failed on a file that is already open. It travels up
// to the driver, which ends the run with a diagnostic.
class IoError : public std::exception {
 public:
  enum class Op { kRead, kWrite };

  IoError(Op op, int code,
          std::source_location where = std::source_location::current())
      : op_(op), code_(code), where_(where) {}

  const char* what() const noexcept override {
    return op_ == Op::kRead ? "read failed" : "write failed";
  }
  Op op() const { return op_; }
  // The operating system's error number.
  int code() const { return code_; }
  const std::source_location& where() const { return where_; }

 private:
  Op op_;
  int code_;
  std::source_location where_;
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
