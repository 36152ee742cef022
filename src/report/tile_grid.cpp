#include "report/tile_grid.h"

#include <array>
#include <cstddef>

namespace vwv {

namespace {

// Slot s is row s - 1, in the order of the exchange table.
constexpr std::array<TilePlace, kKnownStateCount> kPlaces{{
    {10, 4},  // CT
    {11, 3},  // MA
    {11, 1},  // ME
    {11, 2},  // NH
    {10, 3},  // RI
    {10, 2},  // VT
    {9, 3},   // NY
    {9, 4},   // NJ
    {10, 5},  // DE
    {8, 4},   // PA
    {9, 5},   // MD
    {9, 6},   // DC
    {6, 7},   // AL
    {7, 7},   // GA
    {6, 5},   // KY
    {7, 6},   // NC
    {8, 8},   // FL
    {8, 6},   // SC
    {6, 6},   // TN
    {8, 5},   // VA
    {5, 6},   // AR
    {4, 7},   // LA
    {5, 7},   // MS
    {3, 6},   // NM
    {3, 8},   // TX
    {3, 7},   // OK
    {1, 5},   // CA
    {2, 6},   // AZ
    {2, 3},   // ID
    {3, 3},   // MT
    {2, 4},   // NV
    {1, 4},   // OR
    {2, 5},   // UT
    {1, 3},   // WA
    {3, 4},   // WY
    {8, 3},   // MI
    {7, 4},   // OH
    {7, 5},   // WV
    {6, 3},   // IL
    {6, 4},   // IN
    {7, 3},   // WI
    {3, 5},   // CO
    {5, 4},   // IA
    {4, 6},   // KS
    {5, 3},   // MN
    {5, 5},   // MO
    {4, 5},   // NE
    {4, 3},   // ND
    {4, 4},   // SD
    {0, 1},   // AK
    {0, 8},   // HI
    {12, 1},  // NB
    {12, 2},  // NS
    {13, 1},  // PEI
    {13, 0},  // NF
    {12, 0},  // LAB
    {10, 1},  // PQ
    {9, 2},   // ON
    {4, 2},   // MB
    {3, 2},   // SK
    {2, 2},   // AB
    {1, 2},   // BC
    {2, 1},   // NMT
    {1, 1},   // YU
}};

}  // namespace

TilePlace tilePlace(StateIndex state) {
  if (state < 1 || state > kKnownStateCount) return {-1, -1};
  return kPlaces[std::size_t(state - 1)];
}

}  // namespace vwv
