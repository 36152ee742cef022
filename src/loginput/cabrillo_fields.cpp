#include "loginput/cabrillo_fields.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
// path, for the lines that the blank mask does not take.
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

// The blank mask: a bit for each character of a line of kMaskChars or
// fewer, set for a blank. The fields' starts and ends come out of it in a
// few operations each, where a scan branches on every character at places
// that vary from line to line. Real logs are written with one blank
// between fields, off the template, so nearly every line goes this way.
constexpr std::size_t kMaskChars = 64;
constexpr std::size_t kWordChars = 8;

// The high bit of each of the eight characters from `p` that is a blank,
// the first character at the low end: each byte is compared with both
// blanks at once.
std::uint64_t blankBytesOfWord(const char* p) {
  // The first character at the low end of the word.
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, sizeof word);
  } else {
    for (std::size_t i = 0; i < kWordChars; ++i)
      word |= std::uint64_t(std::uint8_t(p[i])) << (8 * i);
  }
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  // The high bit of each byte of `x` that is 0, without a carry between
  // bytes.
  const auto zeroBytes = [](std::uint64_t x) {
    return ~(((x & kLow7) + kLow7) | x | kLow7);
  };
  return zeroBytes(word ^ 0x2020202020202020u) |
         zeroBytes(word ^ 0x0909090909090909u);
}

// Bit i set where p[i] is a blank, for the eight characters from `p`: the
// high bits of the blank bytes gathered into the low byte by one
// multiplication.
std::uint64_t blankBitsOfWord(const char* p) {
  return (blankBytesOfWord(p) >> 7) * 0x0102040810204080u >> 56;
}

// Returns true when `bits` has more than `count` bits set.
bool hasMoreBits(std::uint64_t bits, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bits &= bits - 1;
  return bits != 0;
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
  constexpr std::size_t kDateWidth = 10;
  constexpr std::size_t kExchColumn = 74;
  if (line.size() < kExchColumn || !isBlank(line[kExchColumn - 2]) ||
      isBlank(line[kExchColumn - 1]))
    return false;
  const char* date = line.data() + kDateColumn - 1;
  // Two words that overlap cover the date.
  return isBlank(date[-1]) && isBlank(date[kDateWidth]) &&
         (blankBytesOfWord(date) |
          blankBytesOfWord(date + kDateWidth - kWordChars)) == 0;
}

CabrilloFields splitCabrilloFields(std::string_view line) {
  const std::size_t size = line.size();
  if (size < kWordChars || size >= kMaskChars) return scanFields(line);
  const char* const p = line.data();
  // Words cover the line after the tag, the last one ending at its end, so
  // that nothing past it is read; the bits past its end count as blanks, and
  // so does the tag.
  std::uint64_t blank =
      ~std::uint64_t{0} << size | ((std::uint64_t{1} << kQsoTagLength) - 1);
  for (std::size_t at = kQsoTagLength; at < size; at += kWordChars) {
    const std::size_t from = std::min(at, size - kWordChars);
    blank |= blankBitsOfWord(p + from) << from;
  }
  const std::uint64_t inField = ~blank;
  const std::uint64_t starts = inField & ~(inField << 1);
  const std::uint64_t ends = blank & inField << 1;  // the blank after each

  // A line of four fields or fewer has missing ones, and no exchange.
  if (!hasMoreBits(starts, kFieldsToTime)) return scanFields(line);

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
  fields.exch =
      isTransmitter(last) && hasMoreBits(starts, kFieldsWithTransmitter - 1)
          ? previous()
          : last;
  return fields;
}

}  // namespace vwv
