#ifndef VWV_REPORT_COUNT_SCALE_H_
#define VWV_REPORT_COUNT_SCALE_H_

#include <array>
#include <string_view>

#include "tally/qso_cube.h"

namespace vwv {

// The colours of the sequential scale, viridis in nine even steps from dark
// purple to yellow; it reads the same to the common kinds of colour
// blindness and in grey.
inline constexpr std::array<std::string_view, 9> kViridis = {
    "#440154", "#472d7b", "#3b528b", "#2c728e", "#21908c",
    "#27ad81", "#5dc863", "#aadc32", "#fde725"};

// Steps below this are dark enough for white text.
inline constexpr int kFirstLightStep = 4;

// The shading of one chart: counts from 1 up fall in classes whose lowest
// counts climb a 1-2-5 ladder up to the chart's largest count, and the
// classes are spread over the whole of the scale. No QSOs is no class.
class CountScale {
 public:
  // Returns the scale for a chart whose largest count is `largest`.
  explicit CountScale(Count largest);

  // Returns the number of classes: 0 for a chart without QSOs.
  int classes() const { return classes_; }
  // Returns the lowest and the highest count of class `c` (0..classes-1).
  Count lowest(int c) const;
  Count highest(int c) const;
  // Returns the class of `count`, or -1 when it is 0.
  int classOf(Count count) const;
  // Returns the step of kViridis that class `c` is drawn in.
  int step(int c) const;

 private:
  Count largest_;
  int classes_ = 0;
};

}  // namespace vwv

#endif  // VWV_REPORT_COUNT_SCALE_H_
