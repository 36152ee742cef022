#ifndef VWV_LOGINPUT_COMMON_CABRILLO_LINE_H_
#define VWV_LOGINPUT_COMMON_CABRILLO_LINE_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_values.h"
#include "loginput/text_primitives.h"

namespace vwv {

// Decodes a Cabrillo line off the template that has the layout of nearly
// every such line: "QSO: ", a frequency of three to five digits, then a mode
// of two characters, a yyyy-mm-dd date and an hhmm time, each after one
// blank, a blank, and an exchange of two or three characters at the end of
// the line after one, alone or followed by " 0" or " 1". Reads the fields at
// their fixed places, from the start and from the end of the line, where the
// split into fields looks at every character: a single-blank line costs
// about 260 instructions in the counting loop, as many as a line on the
// template, against some 460 by the split (callgrind).
// Returns false when the line is not of that layout, or its day, hour or
// transmitter rule needs the general path, and leaves `fields` as it was
// then; what it gives is what that path gives. Inline, as the per-line loop
// reads nearly every line off the template with it.
inline bool decodeCommonCabrilloLine(std::string_view line, QsoFields& fields);

// The span of `part` within the field `whole`, both given as line columns.
inline constexpr FieldSpan spanWithin(FieldSpan part, FieldSpan whole) {
  return {std::int16_t(part.start - whole.start + 1), part.width};
}

// Where the template's columns place the day within the date and the hour
// within the time.
inline constexpr FieldSpan kDayInDate =
    spanWithin(kCabrilloLayout.day, kCabrilloLayout.date);
inline constexpr FieldSpan kHourInTime =
    spanWithin(kCabrilloLayout.hour, kCabrilloLayout.time);

// The parts of decodeCommonCabrilloLine.
namespace common_line {

// A character that is no blank; control characters count as blanks here,
// which only sends their lines to the general path.
inline bool isFieldChar(char c) { return std::uint8_t(c) > ' '; }

// The two digits at `p` as a number.
inline std::int32_t twoDigitValue(const char* p) {
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// Returns true when the `count` characters from `p`, with a blank before
// them and one after, hold five fields or more; `count` is from 16 to 32, so
// that two groups cover them, the second ending at the last. Only spaces
// count as blanks: a TAB joins two fields into one, which can only send the
// line to the general path.
[[gnu::always_inline]] inline bool hasFiveFields(const char* p,
                                                 std::size_t count) {
  const std::size_t second = count - kCharGroup;
  const std::uint64_t blank = std::uint64_t{bitsOfGroup(p, ' ', ' ')} |
                              std::uint64_t{bitsOfGroup(p + second, ' ', ' ')}
                                  << second |
                              ~std::uint64_t{0} << count;
  const std::uint64_t inField = ~blank;
  std::uint64_t starts = inField & ~(inField << 1);
  for (int field = 1; field < 5; ++field) starts &= starts - 1;
  return starts != 0;
}

// "QSO: ", then the first digit of the frequency.
inline constexpr std::size_t kFrequencyStart = 5;

}  // namespace common_line

[[gnu::always_inline]] inline bool decodeCommonCabrilloLine(
    std::string_view line, QsoFields& fields) {
  const char* const p = line.data();
  const std::size_t size = line.size();
  // From the blank after the frequency: a mode of two, a date of ten, a time
  // of four, each after a blank, a blank, and an exchange of two.
  constexpr std::size_t kAfterFrequencyToEnd = 22;
  constexpr std::size_t kFrequencyStart = common_line::kFrequencyStart;
  if (size < kFrequencyStart + 3 + kAfterFrequencyToEnd ||
      p[kFrequencyStart - 1] != ' ')
    return false;
  // The digits of the first characters, the blanks around the mode, the date
  // and the time, and the digits of the day and the hour, a bit each, tell
  // the layout without a branch on any one character: logs mix frequencies
  // of three, four and five digits from line to line, which the processor
  // would mispredict.
  const auto length =
      std::size_t(std::countr_zero(~digitBitsOfGroup(p) >> kFrequencyStart));
  const std::size_t afterFrequency = kFrequencyStart + length;
  if (length - 3 > 2 || size < afterFrequency + kAfterFrequencyToEnd)
    return false;
  // The blank after the frequency, then the mode, the date and the time each
  // followed by a blank, in two overlapping groups: the second starts at the
  // date, and also holds the day's and the hour's digits.
  const char* const date = p + afterFrequency + kToDate;
  constexpr auto kDayAt = std::size_t(kDayInDate.start - 1);
  constexpr auto kHourAt =
      kToTime - kToDate + std::size_t(kHourInTime.start - 1);
  constexpr std::uint32_t kDayHourDigits = 3u << kDayAt | 3u << kHourAt;
  const std::uint32_t blanks = bitsOfGroup(p + afterFrequency, ' ', '\t') |
                               bitsOfGroup(date, ' ', '\t') << kToDate;
  if (blanks != kDateTimeBlanks ||
      (digitBitsOfGroup(date) & kDayHourDigits) != kDayHourDigits)
    return false;
  // The digits right-aligned in the template's five frequency columns, whose
  // first two give the band: three digits leave them blank, which is no band.
  // Of four digits, the first column is the blank before them. So the two
  // columns are the two characters from `frequency + five - 1`, read without
  // a branch on the length.
  const char* const frequency = p + kFrequencyStart;
  const std::size_t five = length == 5 ? 1 : 0;
  const char* const columns = frequency + five - 1;
  const BandIndex fourOrFive =
      decodeCabrilloBandColumns(columns[0], columns[1]);
  const BandIndex band = length != 3 ? fourOrFive : kOtherBand;
  const std::int32_t day = common_line::twoDigitValue(date + kDayAt);
  const std::int32_t hour = common_line::twoDigitValue(date + kHourAt);

  // The exchange of two or three characters that ends the line, or that a
  // blank and a transmitter number follow.
  const char* const end = p + size;
  const bool transmitter = end[-2] == ' ' && (end[-1] == '0' || end[-1] == '1');
  const char* const exchEnd = transmitter ? end - 2 : end;
  // Of two characters or three.
  const std::size_t three = exchEnd[-3] != ' ' ? 1 : 0;
  const char* const exch = exchEnd - 2 - three;
  if (!common_line::isFieldChar(exchEnd[-1]) ||
      !common_line::isFieldChar(exchEnd[-2]) ||
      !common_line::isFieldChar(exch[0]) || exch[-1] != ' ')
    return false;
  const char* const middle = date + (kToTime - kToDate) + kTimeLength + 1;
  if (exch < middle) return false;
  if (transmitter) {
    // The number is a transmitter's on a line of eleven fields or more:
    // five or more between the time and the exchange.
    const auto middleSize = std::size_t(exch - 1 - middle);
    if (middleSize < kCharGroup || middleSize > 2 * kCharGroup ||
        !common_line::hasFiveFields(middle, middleSize))
      return false;
  }
  const StateIndex state = lookupExchange({exch, 2 + three});
  fields.band = band;
  fields.day = day;
  fields.hour = hour;
  fields.state = state;
  fields.exch = std::string_view(exch, 2 + three);
  return true;
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_COMMON_CABRILLO_LINE_H_
