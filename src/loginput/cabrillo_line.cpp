#include "loginput/cabrillo_line.h"

#include <algorithm>
#include <cstddef>

#include "callsign/call_form.h"
#include "loginput/column_layout.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

constexpr std::string_view kQsoTag = "QSO:";
// Fields of a line that ends in a transmitter number: frequency, mode, date,
// time, sent call, report and exchange, received call, report and exchange,
// transmitter.
constexpr std::size_t kFieldsWithTransmitter = 11;
// Only a field after the time can be the received exchange.
constexpr std::size_t kFieldsToTime = 4;
// Only a field after the sender's call can be the worked call.
constexpr std::size_t kFieldsToSentCall = 5;

// Returns true when `last`, the last field of a line, is a transmitter
// number, as it is on a line of at least kFieldsWithTransmitter fields.
bool isTransmitter(std::string_view last) {
  return last.size() == 1 && (last[0] == '0' || last[0] == '1');
}

// The span of `part` within the field `whole`, both given as line columns.
constexpr FieldSpan spanWithin(FieldSpan part, FieldSpan whole) {
  return {std::int16_t(part.start - whole.start + 1), part.width};
}

// Where the template's columns place the day within the date and the hour
// within the time: a split field is read as the template's would be.
constexpr FieldSpan kDayInDate =
    spanWithin(kCabrilloLayout.day, kCabrilloLayout.date);
constexpr FieldSpan kHourInTime =
    spanWithin(kCabrilloLayout.hour, kCabrilloLayout.time);

// The fields of a line on the template, which is long enough to hold every
// column that is read.
QsoFields decodeTemplateLine(std::string_view line) {
  const std::string_view band = fieldText(line, kCabrilloLayout.band);
  const std::string_view exch =
      trimBlanks(fieldText(line, kCabrilloLayout.exch));
  return {decodeCabrilloBandColumns(band[0], band[1]),
          parseIntField(line, kCabrilloLayout.day),
          parseIntField(line, kCabrilloLayout.hour),
          lookupExchange(exch),
          exch,
          trimBlanks(fieldText(line, kCabrilloLayout.callsign)),
          modeNamed(trimBlanks(fieldText(line, kCabrilloLayout.mode)))};
}

}  // namespace

bool isCabrilloQsoLine(std::string_view line) {
  return startsWithCapitals(line, kQsoTag);
}

bool isOnCabrilloTemplate(std::string_view line) {
  constexpr std::size_t kDateColumn = 15;
  constexpr std::size_t kDateWidth = 10;
  constexpr std::size_t kExchColumn = 74;
  const auto blankAt = [line](std::size_t column) {
    return isBlank(line[column - 1]);
  };
  if (line.size() < kExchColumn) return false;
  if (!blankAt(kDateColumn - 1) || !blankAt(kDateColumn + kDateWidth))
    return false;
  for (std::size_t column = kDateColumn; column < kDateColumn + kDateWidth;
       ++column) {
    if (blankAt(column)) return false;
  }
  return blankAt(kExchColumn - 1) && !blankAt(kExchColumn);
}

CabrilloFields splitCabrilloFields(std::string_view line) {
  CabrilloFields fields;
  std::string_view beforeLast;
  std::string_view last;
  std::size_t count = 0;
  std::size_t pos = std::min(kQsoTag.size(), line.size());
  for (;;) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    const std::size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos])) ++pos;
    const std::string_view field = line.substr(start, pos - start);
    switch (count++) {
      case 0:
        fields.frequency = field;
        break;
      case 1:
        fields.mode = field;
        break;
      case 2:
        fields.date = field;
        break;
      case 3:
        fields.time = field;
        break;
      default:
        if (count > kFieldsToSentCall && fields.call.empty() &&
            hasCallSignForm(field))
          fields.call = field;
        break;
    }
    beforeLast = last;
    last = field;
  }
  if (count > kFieldsToTime)
    fields.exch = isTransmitter(last) && count >= kFieldsWithTransmitter
                      ? beforeLast
                      : last;
  return fields;
}

QsoFields decodeCabrilloLine(std::string_view line) {
  if (isOnCabrilloTemplate(line)) return decodeTemplateLine(line);
  // The split's fields hold no blank to trim.
  const CabrilloFields fields = splitCabrilloFields(line);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime),
          lookupExchange(fields.exch),
          fields.exch,
          fields.call,
          modeNamed(fields.mode)};
}

}  // namespace vwv
