#ifndef VWV_LOGINPUT_QSO_FIELDS_H_
#define VWV_LOGINPUT_QSO_FIELDS_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"

namespace vwv {

// The values of a QSO line that the tally counts by.
struct QsoFields {
  BandIndex band;
  std::int32_t day;   // day of month, -1 when it does not parse
  std::int32_t hour;  // hour of day as written, -1 when it does not parse
  StateIndex state;   // -1 for an exchange that is not in the table

  bool operator==(const QsoFields&) const = default;
};

// Decodes the band, day, hour and exchange of a QSO line of `kind` by the
// layout's columns; a Cabrillo line that is off the template is read by its
// blank-separated fields instead.
inline QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                               std::string_view line);

// decodeQsoLine for a Cabrillo line that is off the template, whose layout
// is always the template's, into `fields`. Not inline, so that decodeQsoLine
// stays small enough to be inline in the per-line loop. Returned by value,
// the fields went through memory, written in parts and read back in wider
// loads, which the processor cannot forward from the writes: that stall made
// a run on a million-line single-blank log 10% slower (35.7 ms against 32.4,
// medians of alternating runs).
void decodeCabrilloFields(std::string_view line, QsoFields& fields);

// decodeCabrilloFields by the line's split into fields: the general path.
QsoFields decodeSplitCabrilloLine(std::string_view line);

// decodeCabrilloFields for the layout of nearly every line off the template:
// "QSO: ", a frequency of three to five digits, then a mode of two
// characters, a yyyy-mm-dd date and an hhmm time, each after one blank, a
// blank, and an exchange of two or three characters at the end of the line
// after one, alone or followed by " 0" or " 1". Reads the fields at their
// fixed places, from the start and from the end of the line, where the split
// looks at every character: a single-blank line costs about 390 instructions
// in all against 465 (callgrind), and a run on a million-line single-blank
// log about 5 to 12% less time (medians of alternating runs). Gives nothing
// when the line is not of that layout, or its day, hour or transmitter rule
// needs the general path; what it gives is what that path gives.
std::optional<QsoFields> decodeCommonCabrilloLine(std::string_view line);

// Always inline: the per-line loops decode every line with it, and without
// the attribute the compiler took it out of them as they grew, which made a
// line about 30 instructions dearer.
[[gnu::always_inline]] inline QsoFields decodeQsoLine(
    LogKind kind, const ColumnLayout& layout, std::string_view line) {
  if (kind == LogKind::kCabrillo && !isOnCabrilloTemplate(line)) {
    QsoFields fields{};
    decodeCabrilloFields(line, fields);
    return fields;
  }
  return {decodeBand(kind, line, layout.band), parseIntField(line, layout.day),
          parseIntField(line, layout.hour), lookupState(line, layout.exch)};
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_FIELDS_H_
