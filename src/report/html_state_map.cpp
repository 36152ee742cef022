/*
 * Draws the State chart as HTML: tile maps in SVG, each followed by a paragraph of the states and
 * provinces still missing. The counts are first copied from the table into arrays indexed by state
 * slot, and the maps, the missing lists and the worked figures all read those arrays. A colour
 * scale is made from the largest count it must show, so the arrays it covers have to be filled
 * before the first map that uses it. The band maps share one scale and therefore need a pass over
 * all bands before any of them is drawn.
 */
#include "report/html_state_map.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "report/count_scale.h"
#include "report/format_int.h"
#include "report/html_pieces.h"
#include "report/html_shading.h"
#include "report/tile_grid.h"

namespace vwv {

namespace {

// Map units: a tile is 18 wide with 2 between tiles.
constexpr int kPitch = 20;
constexpr int kTile = 18;
constexpr int kCorner = 2;

void appendTile(std::string& out, StateIndex state, Count count,
                const CountScale& scale, std::string_view bandName) {
  const TilePlace place = tilePlace(state);
  const std::string_view label = trimBlanks(stateLabel(state));
  // The tile's top left corner in map units: column 3 and row 2 give x = 60 and y = 40, and both
  // texts are then placed at x = 69, the middle of the tile.
  const int x = place.column * kPitch;
  const int y = place.row * kPitch;
  out.append("<g class=\"");
  appendShadeClass(out, scale, count);
  out.push_back('"');
  appendNumberAttribute(out, "data-count", count);
  out.push_back('>');
  appendCountTitle(out, label, bandName, count);
  appendSvgRect(out, x, y, kTile, kTile, kCorner);
  appendSvgText(out, x + kTile / 2, y + 8, label);
  // Four digits and more are squeezed into the tile: the type stays as big
  // as that of the other tiles.
  out.append("<text");
  appendNumberAttribute(out, "x", x + kTile / 2);
  appendNumberAttribute(out, "y", y + 16);
  if (count >= 1000)
    out.append(" textLength=\"17\" lengthAdjust=\"spacingAndGlyphs\"");
  out.push_back('>');
  formatInt(out, count);
  out.append("</text></g>\n");
}

// A group, not an image, so that each tile's title is read out.
void appendMap(std::string& out, const StateCounts& counts,
               const CountScale& scale, std::string_view size,
               std::string_view bandName) {
  out.append("<svg class=\"map ");
  out.append(size);
  out.append("\" viewBox=\"0 0 ");
  // The last column and the last row have no gap after them, so one gap of 2 is taken off: 3
  // columns would need 3 * 20 - 2 = 58 units.
  formatInt(out, kTileColumns * kPitch - (kPitch - kTile));
  out.push_back(' ');
  formatInt(out, kTileRows * kPitch - (kPitch - kTile));
  out.append("\" role=\"group\" aria-label=\"QSOs per state and province, ");
  out.append(bandName);
  out.append("\">\n");
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    appendTile(out, s, counts[std::size_t(s)], scale, bandName);
  out.append("</svg>\n");
}

// The states and provinces in the order of the map: row by row, from the
// left.
std::array<StateIndex, kKnownStateCount> inMapOrder() {
  std::array<StateIndex, kKnownStateCount> states{};
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    states[std::size_t(s - 1)] = s;
  // The row decides first and the column only within a row, so row 1, column 9 comes before row 2,
  // column 0.
  std::sort(states.begin(), states.end(), [](StateIndex a, StateIndex b) {
    const TilePlace x = tilePlace(a);
    const TilePlace y = tilePlace(b);
    return x.row != y.row ? x.row < y.row : x.column < y.column;
  });
  return states;
}

// Lists the states and provinces that `counts` has no QSO of, in the map's
// order, as text a reader can copy: what is still needed.
void appendNotWorked(std::string& out, const StateCounts& counts,
                     std::string_view where) {
  out.append("<p class=\"missing\">");
  // This branch closes the paragraph itself, so the early return leaves no element open.
  if (statesWorked(counts) == kKnownStateCount) {
    out.append("All 64 worked</p>\n");
    return;
  }
  out.append("Not worked ");
  out.append(where);
  out.append(":");
  // The separator also tells whether a label has been written: a blank stands before the first, a
  // comma and a blank before the others, as in "Not worked on 7 MHz: CT, MA".
  char separator = ' ';
  for (const StateIndex s : inMapOrder()) {
    if (counts[std::size_t(s)] != 0) continue;
    out.push_back(separator);
    if (separator == ',') out.push_back(' ');
    out.append(trimBlanks(stateLabel(s)));
    separator = ',';
  }
  out.append("</p>\n");
}

// Slot 0 takes part in the search but is zero in the arrays built here, so it cannot win. With no
// QSOs at all the result is 0.
Count largest(const StateCounts& counts) {
  return *std::max_element(counts.begin(), counts.end());
}

}  // namespace

StateCounts allBandCounts(const BandStateTable& table) {
  StateCounts counts{};
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    const StateCounts band = bandCounts(table, b);
    for (std::size_t s = 0; s < counts.size(); ++s) counts[s] += band[s];
  }
  return counts;
}

// Slot 0 keeps the zero it was initialised with, and slots past the known states are not read, so
// QSOs of an unknown state appear neither here nor in allBandCounts.
StateCounts bandCounts(const BandStateTable& table, BandIndex band) {
  StateCounts counts{};
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    counts[std::size_t(s)] = table.at(band, s);
  return counts;
}

// Scans the whole array, so slot 0 must stay zero: counted as a state, it would break the test for
// all 64 in appendNotWorked.
int statesWorked(const StateCounts& counts) {
  return int(std::count_if(counts.begin(), counts.end(),
                           [](Count c) { return c > 0; }));
}

void writeHtmlStateMaps(std::string& out, const BandStateTable& table) {
  appendSectionStart(out, {"states", "State chart", 2, ""});
  const StateCounts all = allBandCounts(table);
  // The large map has a scale of its own because its counts are sums over the bands; a shade there
  // need not mean the same count as on a band map.
  const CountScale allScale(largest(all));
  appendLegend(out, allScale, "QSOs on all HF bands");
  appendMap(out, all, allScale, "big", "all HF bands");
  appendNotWorked(out, all, "on any HF band");

  std::array<StateCounts, kHfBandCount> bands{};
  Count bandLargest = 0;
  // The counts are kept for the second loop, while the largest of any band sets the common scale:
  // band peaks of 5, 12 and 3 give a scale made for 12, and a shade means the same on each band
  // map.
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    bands[std::size_t(b)] = bandCounts(table, b);
    bandLargest = std::max(bandLargest, largest(bands[std::size_t(b)]));
  }
  const CountScale bandScale(bandLargest);
  out.append("<h3>By band</h3>\n");
  appendLegend(out, bandScale, "QSOs on the band");
  out.append("<div class=\"multiples\">\n");
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    const std::string name = bandName(b);
    out.append("<figure><figcaption><b>");
    out.append(name);
    out.append("</b> ");
    formatInt(out, statesWorked(bands[std::size_t(b)]));
    out.append(" of 64 worked</figcaption>\n");
    appendMap(out, bands[std::size_t(b)], bandScale, "small", name);
    appendNotWorked(out, bands[std::size_t(b)], "on " + name);
    out.append("</figure>\n");
  }
  out.append("</div>\n</section>\n");
}

}  // namespace vwv
