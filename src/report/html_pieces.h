#ifndef VWV_REPORT_HTML_PIECES_H_
#define VWV_REPORT_HTML_PIECES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "tally/qso_cube.h"

namespace vwv {

// A section of the page that holds a chart.
struct PageSection {
  std::string_view id;       // of the section; its heading's is id-title
  std::string_view heading;  // as the page shows it
  int level;                 // of the heading: 2 or 3
  // Added to the names of the section's regions, so that no two regions of
  // the page share a name.
  std::string_view regionSuffix;
};

// Appends the start of `section`: the element, named by its heading, and
// the heading.
void appendSectionStart(std::string& out, const PageSection& section);

// Returns the name of HF band `band` as the page writes it: "14 MHz".
std::string bandName(BandIndex band);

// Appends `count` with its noun: "1 QSO", "12 QSOs".
void appendQsos(std::string& out, Count count);

// Appends ` name="value"`.
void appendNumberAttribute(std::string& out, std::string_view name,
                           std::int64_t value);

// Appends the title that names a tile or bar and its count, which a browser
// shows as a tooltip and a screen reader reads out: "NY, 14 MHz: 3 QSOs".
void appendCountTitle(std::string& out, std::string_view label,
                      std::string_view band, Count count);

// Appends an SVG rectangle, with corners of radius `corner` when that is
// not 0.
void appendSvgRect(std::string& out, int x, int y, int width, int height,
                   int corner);

// Appends an SVG text at (x, y); `text` is markup already.
void appendSvgText(std::string& out, int x, int y, std::string_view text);

}  // namespace vwv

#endif  // VWV_REPORT_HTML_PIECES_H_
