#include "report/count_scale.h"

#include <cstddef>

namespace vwv {

namespace {

// The top class holds everything from its lowest count up, so a big log
// still gets no more classes than the scale has steps.
constexpr std::array<Count, kViridis.size()> kLadder = {1,  2,   5,   10, 20,
                                                        50, 100, 200, 500};

}  // namespace

CountScale::CountScale(Count largest) : largest_(largest) {
  while (classes_ < int(kLadder.size()) &&
         kLadder[std::size_t(classes_)] <= largest)
    ++classes_;
}

Count CountScale::lowest(int c) const { return kLadder[std::size_t(c)]; }

Count CountScale::highest(int c) const {
  return c + 1 < classes_ ? kLadder[std::size_t(c) + 1] - 1 : largest_;
}

int CountScale::classOf(Count count) const {
  if (count == 0) return -1;
  int c = 0;
  while (c + 1 < classes_ && kLadder[std::size_t(c) + 1] <= count) ++c;
  return c;
}

int CountScale::step(int c) const {
  if (classes_ < 2) return 0;
  const int top = int(kViridis.size()) - 1;
  return (c * top + (classes_ - 1) / 2) / (classes_ - 1);
}

}  // namespace vwv
