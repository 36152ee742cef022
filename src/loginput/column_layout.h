#ifndef VWV_LOGINPUT_COLUMN_LAYOUT_H_
#define VWV_LOGINPUT_COLUMN_LAYOUT_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "loginput/log_kind.h"
#include "loginput/text_primitives.h"

namespace vwv {

// Where each field of a QSO line stands. Only band, callsign, day, hour and
// exch are read; the others are kept for completeness of the layout.
struct ColumnLayout {
  FieldSpan band;
  FieldSpan callsign;
  FieldSpan day;
  FieldSpan hour;
  FieldSpan multi;
  FieldSpan flag2;
  FieldSpan date;
  FieldSpan mode;
  FieldSpan sent;
  FieldSpan rcvd;
  FieldSpan time;
  FieldSpan mon;
  FieldSpan exch;
};

// The columns of the Vexo export.
inline constexpr ColumnLayout kVexoLayout{
    .band = {67, 3},
    .callsign = {18, 10},
    .day = {9, 2},
    .hour = {12, 2},
    .multi = {55, 1},
    .flag2 = {61, 1},
    .date = {1, 10},
    .mode = {72, 4},
    .sent = {31, 3},
    .rcvd = {43, 3},
    .time = {12, 5},
    .mon = {6, 2},
    .exch = {47, 3},
};

// The columns of the contest's 80-column QSO line template.
inline constexpr ColumnLayout kCabrilloLayout{
    .band = {6, 2},
    .callsign = {56, 10},
    .day = {23, 2},
    .hour = {26, 2},
    .multi = kAbsentSpan,
    .flag2 = kAbsentSpan,
    .date = {15, 10},
    .mode = {12, 2},
    .sent = {45, 3},
    .rcvd = {70, 3},
    .time = {26, 4},
    .mon = {20, 2},
    .exch = {74, 6},
};

// Returns the column of the last character of the first occurrence of `word`
// in `header`; an absent word counts as found at column 0.
std::int16_t headerWordEnd(std::string_view header, std::string_view word);

// Returns the layout of `kind`: fixed for the Vexo export and Cabrillo,
// derived from the column-header line `signature` for a header table, and
// nothing for any other kind.
std::optional<ColumnLayout> buildLayout(LogKind kind,
                                        std::string_view signature);

}  // namespace vwv

#endif  // VWV_LOGINPUT_COLUMN_LAYOUT_H_
