#ifndef VWV_LOGINPUT_COLUMN_LAYOUT_H_
#define VWV_LOGINPUT_COLUMN_LAYOUT_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "loginput/log_kind.h"
#include "loginput/text_primitives.h"

namespace vwv {

// Where each field of a QSO line stands. Only band, day, hour and exch are
// counted; the others are kept for completeness of the layout.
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
