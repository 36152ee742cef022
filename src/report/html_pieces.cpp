/*
 * Builds the small pieces of HTML and SVG that the report's writers share. Each append function
 * adds to the end of the caller's string, so the pieces must be called in the order they are to
 * stand on the page. Numbers go through formatInt, and text goes in as it is given, so it must be
 * valid markup already.
 */
#include "report/html_pieces.h"

#include "loginput/field_decoding.h"
#include "report/format_int.h"

namespace vwv {

void appendSectionStart(std::string& out, const PageSection& section) {
  // The level must be a single digit; the same character closes the heading.
  const char level = char('0' + section.level);
  out.append("<section id=\"");
  out.append(section.id);
  out.append("\" aria-labelledby=\"");
  out.append(section.id);
  out.append("-title\">\n<h");
  out.push_back(level);
  out.append(" id=\"");
  out.append(section.id);
  out.append("-title\">");
  out.append(section.heading);
  out.append("</h");
  out.push_back(level);
  // The section stays open; the caller writes its end tag after the content.
  out.append(">\n");
}

std::string bandName(BandIndex band) {
  std::string name(bandMhz(band));
  name.append(" MHz");
  return name;
}

void appendQsos(std::string& out, Count count) {
  formatInt(out, count);
  // Zero takes the plural too: "0 QSOs".
  out.append(count == 1 ? " QSO" : " QSOs");
}

void appendNumberAttribute(std::string& out, std::string_view name,
                           std::int64_t value) {
  out.push_back(' ');
  out.append(name);
  out.append("=\"");
  formatInt(out, value);
  out.push_back('"');
}

void appendCountTitle(std::string& out, std::string_view label,
                      std::string_view band, Count count) {
  out.append("<title>");
  out.append(label);
  out.append(", ");
  out.append(band);
  out.append(": ");
  appendQsos(out, count);
  out.append("</title>");
}

void appendSvgRect(std::string& out, int x, int y, int width, int height,
                   int corner) {
  out.append("<rect");
  appendNumberAttribute(out, "x", x);
  appendNumberAttribute(out, "y", y);
  appendNumberAttribute(out, "width", width);
  appendNumberAttribute(out, "height", height);
  if (corner != 0) appendNumberAttribute(out, "rx", corner);
  out.append("/>");
}

void appendSvgText(std::string& out, int x, int y, std::string_view text) {
  out.append("<text");
  appendNumberAttribute(out, "x", x);
  appendNumberAttribute(out, "y", y);
  out.push_back('>');
  out.append(text);
  out.append("</text>");
}

}  // namespace vwv
