/*
 * Ties counts to colours through class names. The style rules give each viridis step a fill and an
 * ink, and chart cells and legend keys refer to a step by the same number, so all of them must use
 * the scale's `step`.
 */
#include "report/html_shading.h"

#include "report/format_int.h"

namespace vwv {

void appendShadingStyles(std::string& out) {
  for (std::size_t i = 0; i < kViridis.size(); ++i) {
    out.append(".v");
    formatInt(out, std::int64_t(i));
    out.append("{--fill:");
    out.append(kViridis[i]);
    // Steps below the first light one are dark and need white text; the rest take near-black.
    out.append(int(i) < kFirstLightStep ? ";--ink:#fff}" : ";--ink:#111}");
  }
  out.append(".z{--fill:var(--zero);--ink:var(--muted)}\n");
}

void appendShadeClass(std::string& out, const CountScale& scale, Count count) {
  const int c = scale.classOf(count);
  // A negative class stands for a count without a shade, such as 0.
  if (c < 0) {
    out.push_back('z');
  } else {
    out.push_back('v');
    formatInt(out, scale.step(c));
  }
}

void appendLegend(std::string& out, const CountScale& scale,
                  std::string_view what) {
  out.append("<p class=\"legend\"><span class=\"what\">");
  out.append(what);
  out.append("</span> <span class=\"key z\">0</span>");
  for (int c = 0; c < scale.classes(); ++c) {
    out.append(" <span class=\"key v");
    formatInt(out, scale.step(c));
    out.append("\">");
    formatInt(out, scale.lowest(c));
    // A class that covers a single count shows one number, "3", not a range from 3 to 3.
    if (scale.highest(c) != scale.lowest(c)) {
      out.append("&ndash;");
      formatInt(out, scale.highest(c));
    }
    out.append("</span>");
  }
  out.append(" <span class=\"scale\">(colour scale: viridis)</span></p>\n");
}

}  // namespace vwv
