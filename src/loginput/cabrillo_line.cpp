#include "loginput/cabrillo_line.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "loginput/column_layout.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

constexpr std::size_t kQsoTagLength = 4;  // "QSO:"
// Fields of a line that ends in a transmitter number: frequency, mode, date,
// time, sent call, report and exchange, received call, report and exchange,
// transmitter.
constexpr std::size_t kFieldsWithTransmitter = 11;
// Only a field after the time can be the received exchange.
constexpr std::size_t kFieldsToTime = 4;

// Returns true when `last`, the last field of a line, is a transmitter
// number, as it is on a line of at least kFieldsWithTransmitter fields.
bool isTransmitter(std::string_view last) {
  return last.size() == 1 && (last[0] == '0' || last[0] == '1');
}

// The split by a scan of the line character by character: the general
// path, for the lines that the space mask does not take.
CabrilloFields scanFields(std::string_view line) {
  CabrilloFields fields;
  std::string_view beforeLast;
  std::string_view last;
  std::size_t count = 0;
  std::size_t pos = std::min(kQsoTagLength, line.size());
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
      case 2:
        fields.date = field;
        break;
      case 3:
        fields.time = field;
        break;
      default:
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

// The space mask: a bit for each character of a line of kMaskChars or
// fewer, set for a space. The fields' starts and ends come out of it in a
// few operations each, where a scan branches on every character at places
// that vary from line to line. Real logs are written with one blank
// between fields, off the template, so nearly every line goes this way; a
// line with a TAB, which is rare, takes the scan.
constexpr std::size_t kMaskChars = 64;
constexpr std::size_t kWordChars = 8;

// The eight characters from `p` as one number, the first at the low end.
std::uint64_t wordAt(const char* p) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, sizeof word);
  } else {
    for (std::size_t i = 0; i < kWordChars; ++i)
      word |= std::uint64_t(std::uint8_t(p[i])) << (8 * i);
  }
  return word;
}

// The high bit of each byte of `word` that is 0, without a carry between
// bytes.
constexpr std::uint64_t zeroBytes(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// Each character of a word, repeated in every byte.
constexpr std::uint64_t inEveryByte(char c) {
  return 0x0101010101010101u * std::uint8_t(c);
}

// The high bit of each of the eight characters from `p` that is a blank.
std::uint64_t blankBytesOfWord(const char* p) {
  const std::uint64_t word = wordAt(p);
  return zeroBytes(word ^ inEveryByte(' ')) |
         zeroBytes(word ^ inEveryByte('\t'));
}

// Bit i set where p[i] is a space, for the eight characters from `p`: the
// high bits of the space bytes gathered into the low byte by one
// multiplication.
std::uint64_t spaceBitsOfWord(const char* p) {
  return (zeroBytes(wordAt(p) ^ inEveryByte(' ')) >> 7) * 0x0102040810204080u >>
         56;
}

// Clears the lowest set bit of `bits`, which has one, and returns its place.
// Bit 63 of a line's mask is past its end, where no field starts or ends.
std::size_t takeLowestBit(std::uint64_t& bits) {
  const auto place =
      std::size_t(std::countr_zero(bits | std::uint64_t{1} << 63));
  bits &= bits - 1;
  return place;
}

// Clears the highest set bit of `bits`, which has one, and returns its place.
// Bit 0 is in the tag, where no field starts or ends.
std::size_t takeHighestBit(std::uint64_t& bits) {
  const std::size_t place =
      kMaskChars - 1 - std::size_t(std::countl_zero(bits | 1));
  bits &= ~(std::uint64_t{1} << place);
  return place;
}

}  // namespace

bool isOnCabrilloTemplate(std::string_view line) {
  constexpr std::size_t kDateColumn = 15;
  constexpr std::size_t kExchColumn = 74;
  if (line.size() < kExchColumn || !isBlank(line[kExchColumn - 2]) ||
      isBlank(line[kExchColumn - 1]))
    return false;
  // Two words that overlap cover the blank before the date, its ten
  // characters and the blank after it: only the first character of the
  // first word and the last of the second may be blanks, and must be.
  const char* const before = line.data() + kDateColumn - 2;
  constexpr std::uint64_t kFirstByte = 0x80;
  constexpr std::uint64_t kLastByte = kFirstByte << 56;
  return blankBytesOfWord(before) == kFirstByte &&
         blankBytesOfWord(before + 4) == kLastByte;
}

CabrilloFields splitCabrilloFields(std::string_view line) {
  const std::size_t size = line.size();
  if (size < kWordChars || size >= kMaskChars ||
      line.find('\t') != std::string_view::npos)
    return scanFields(line);
  const char* const p = line.data();
  // Words cover the line after the tag, the last one ending at its end, so
  // that nothing past it is read; the bits past its end count as spaces, and
  // so does the tag.
  std::uint64_t space =
      ~std::uint64_t{0} << size | ((std::uint64_t{1} << kQsoTagLength) - 1);
  for (std::size_t at = kQsoTagLength; at < size; at += kWordChars) {
    const std::size_t from = std::min(at, size - kWordChars);
    space |= spaceBitsOfWord(p + from) << from;
  }
  const std::uint64_t inField = ~space;
  const std::uint64_t starts = inField & ~(inField << 1);
  const std::uint64_t ends = space & inField << 1;  // the space after each
  const auto fieldCount = std::size_t(std::popcount(starts));
  // A line of four fields or fewer has missing ones, and no exchange.
  if (fieldCount <= kFieldsToTime) return scanFields(line);

  std::uint64_t s = starts;
  std::uint64_t e = ends;
  const auto next = [&]() {
    const std::size_t start = takeLowestBit(s);
    return std::string_view(p + start, takeLowestBit(e) - start);
  };
  CabrilloFields fields;
  fields.frequency = next();
  next();  // the mode
  fields.date = next();
  fields.time = next();
  s = starts;
  e = ends;
  const auto previous = [&]() {
    const std::size_t start = takeHighestBit(s);
    return std::string_view(p + start, takeHighestBit(e) - start);
  };
  const std::string_view last = previous();
  fields.exch = isTransmitter(last) && fieldCount >= kFieldsWithTransmitter
                    ? previous()
                    : last;
  return fields;
}

namespace {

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
  const char* const band = line.data() + kCabrilloLayout.band.start - 1;
  // The exchange's first column holds no blank: only the end is trimmed.
  std::string_view exch = fieldText(line, kCabrilloLayout.exch);
  while (isBlank(exch.back())) exch.remove_suffix(1);
  return {decodeCabrilloBandColumns(band[0], band[1]),
          parseIntField(line, kCabrilloLayout.day),
          parseIntField(line, kCabrilloLayout.hour), lookupExchange(exch),
          exch};
}

}  // namespace

QsoFields decodeCabrilloLine(std::string_view line) {
  if (isOnCabrilloTemplate(line)) return decodeTemplateLine(line);
  // The split's fields hold no blank to trim.
  const CabrilloFields fields = splitCabrilloFields(line);
  return {decodeFrequencyField(fields.frequency),
          parseIntField(fields.date, kDayInDate),
          parseIntField(fields.time, kHourInTime), lookupExchange(fields.exch),
          fields.exch};
}

}  // namespace vwv
