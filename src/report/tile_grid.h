#ifndef VWV_REPORT_TILE_GRID_H_
#define VWV_REPORT_TILE_GRID_H_

#include "loginput/exchange_table.h"

namespace vwv {

// A square of the tile-grid map, counted from the top left corner.
struct TilePlace {
  int column;
  int row;
};

inline constexpr int kTileColumns = 14;
inline constexpr int kTileRows = 9;

// Returns where the known state or province `state` (1..64) sits on the
// tile-grid map: roughly where it lies, Canada above the USA, Alaska and
// Hawaii in the left column. Any other slot gives (-1, -1).
TilePlace tilePlace(StateIndex state);

}  // namespace vwv

#endif  // VWV_REPORT_TILE_GRID_H_
