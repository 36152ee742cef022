#ifndef VWV_TESTS_SCOPED_UMASK_H_
#define VWV_TESTS_SCOPED_UMASK_H_

#include <sys/stat.h>

namespace vwv {

// Holds a umask, which a child process inherits, for as long as it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : earlier_(::umask(mask)) {}
  ~Umask() { ::umask(earlier_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t earlier_;
};

}  // namespace vwv

#endif  // VWV_TESTS_SCOPED_UMASK_H_
