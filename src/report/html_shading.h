#ifndef VWV_REPORT_HTML_SHADING_H_
#define VWV_REPORT_HTML_SHADING_H_

#include <string>
#include <string_view>

#include "report/count_scale.h"

namespace vwv {

// Appends the CSS rules of the shading classes: "z" for no QSOs and "v0" to
// "v8" for the steps of kViridis, each setting the fill and the ink of what
// it shades.
void appendShadingStyles(std::string& out);

// Appends the shading class of `count` on `scale` as an attribute value.
void appendShadeClass(std::string& out, const CountScale& scale, Count count);

// Appends a legend of `scale`: a swatch for no QSOs, then one for each class
// with its counts, and the name of the colour scale.
void appendLegend(std::string& out, const CountScale& scale,
                  std::string_view what);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_SHADING_H_
