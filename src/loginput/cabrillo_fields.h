#ifndef VWV_LOGINPUT_CABRILLO_FIELDS_H_
#define VWV_LOGINPUT_CABRILLO_FIELDS_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "loginput/text_primitives.h"

namespace vwv {

// The fields of a Cabrillo QSO line that the tally reads, as views into the
// line; a field the line lacks is empty.
struct CabrilloFields {
  std::string_view frequency;
  std::string_view date;  // yyyy-mm-dd
  std::string_view time;  // hhmm
  std::string_view exch;  // the received exchange
};

// Returns true when the QSO line sits on the 80-column template: it has at
// least 74 characters, blanks (spaces or TABs) in columns 14 and 25 around a
// date in columns 15 to 24 that holds none, a blank in column 73 and none in
// column 74, where the received exchange starts.
inline bool isOnCabrilloTemplate(std::string_view line);

// Splits a QSO line at its runs of blanks after "QSO:": frequency, mode, date,
// time, then the sent and received parts. The received exchange is the last
// field after the time, or the one before it when the last is a lone
// transmitter number "0" or "1" on a line of at least eleven fields. One pass
// over the line finds every field.
inline CabrilloFields splitCabrilloFields(std::string_view line);

// splitCabrilloFields by a scan of the line character by character: the
// general path, which splitCabrilloFields takes for the lines that its fast
// path does not hold.
CabrilloFields scanCabrilloFields(std::string_view line);

// Returns true when one of the eight characters from `at` is below '!', as
// the blanks are, told for all eight in one step: such a byte borrows into
// its high bit when '!' is taken from it.
inline bool hasByteBelowBang(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return ((bytes - kOnes * '!') & ~bytes & kHighBits) != 0;
}

// Returns true when none of the `count` characters from `at` is a blank.
bool hasNoBlank(const char* at, std::size_t count);

inline bool isOnCabrilloTemplate(std::string_view line) {
  constexpr std::size_t kDateColumn = 15;
  constexpr std::size_t kDateWidth = 10;
  constexpr std::size_t kExchColumn = 74;
  if (line.size() < kExchColumn || !isBlank(line[kExchColumn - 2]) ||
      isBlank(line[kExchColumn - 1]))
    return false;
  const char* date = line.data() + kDateColumn - 1;
  if (!isBlank(date[-1]) || !isBlank(date[kDateWidth])) return false;
  // A date is digits and dashes, so it is seldom worth looking closer than
  // two overlapping runs of eight.
  return (!hasByteBelowBang(date) &&
          !hasByteBelowBang(date + kDateWidth - 8)) ||
         hasNoBlank(date, kDateWidth);
}

inline constexpr std::size_t kQsoTagLength = 4;  // "QSO:"
// Fields of a line that ends in a transmitter number: frequency, mode, date,
// time, sent call, report and exchange, received call, report and exchange,
// transmitter.
inline constexpr std::size_t kFieldsWithTransmitter = 11;

// Returns the received exchange of a line of more than four fields whose last
// field is `last`: the rule of splitCabrilloFields, for both of its paths.
// The number of fields and the field before the last are asked for only
// where the rule needs them.
template <typename CountFields, typename FieldBeforeLast>
std::string_view pickCabrilloExchange(std::string_view last,
                                      CountFields countFields,
                                      FieldBeforeLast fieldBeforeLast) {
  const bool transmitter =
      last.size() == 1 && (last[0] == '0' || last[0] == '1');
  return transmitter && countFields() >= kFieldsWithTransmitter
             ? fieldBeforeLast()
             : last;
}

// The fast path of splitCabrilloFields takes a line of 16 to 63 characters,
// as nearly every line off the template is, as a mask with a bit per
// character that is set for a blank: the fields' starts and ends come out of
// it in a few operations each, where the general path tests and branches on
// every character. It decodes a single-blank log about three times as fast.
inline constexpr std::size_t kBlankGroup = kCharGroup;
inline constexpr std::size_t kBlankMaskBits = 64;

// Bit i set where p[i] is a blank, for the 16 characters from `p`.
inline std::uint64_t blankBitsOfGroup(const char* p) {
  return bitsOfGroup(p, ' ', '\t');
}

// The number of set bits, without the library call that std::popcount is
// where the instruction set has no such instruction (the x86-64 baseline).
inline std::size_t countSetBits(std::uint64_t bits) {
  bits -= bits >> 1 & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + (bits >> 2 & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return std::size_t(bits * 0x0101010101010101u >> 56);
}

// Clears the lowest set bit of `bits`, which has one, and returns its place.
// Bit 63 of a line's mask is past its end, where no field starts or ends:
// setting it changes nothing and tells the compiler that the mask is not 0.
inline std::size_t takeLowestBit(std::uint64_t& bits) {
  const auto place =
      std::size_t(std::countr_zero(bits | std::uint64_t{1} << 63));
  bits &= bits - 1;
  return place;
}

// Clears the highest set bit of `bits`, which has one, and returns its place.
// Bit 0 is in the tag, where no field starts or ends.
inline std::size_t takeHighestBit(std::uint64_t& bits) {
  const std::size_t place =
      kBlankMaskBits - 1 - std::size_t(std::countl_zero(bits | 1));
  bits &= ~(std::uint64_t{1} << place);
  return place;
}

// Nearly every line has after its frequency a blank, a mode of two
// characters, a blank, a date of ten, a blank, a time of four and a blank:
// the blank mask from the blank after the frequency, cut to this span, is
// then kDateTimeBlanks.
inline constexpr std::uint32_t kDateTimeBlanks = 1 | 1 << 3 | 1 << 14 | 1 << 19;
inline constexpr std::uint64_t kDateTimeSpan = (std::uint64_t{1} << 20) - 1;
// From the blank after the frequency to the date and to the time.
inline constexpr std::size_t kToDate = 4;
inline constexpr std::size_t kToTime = 15;
inline constexpr std::size_t kDateLength = 10;
inline constexpr std::size_t kTimeLength = 4;

inline CabrilloFields splitCabrilloFields(std::string_view line) {
  const std::size_t size = line.size();
  if (size < kBlankGroup || size >= kBlankMaskBits)
    return scanCabrilloFields(line);
  const char* const p = line.data();
  // Four groups cover the line, the later ones overlapping where it is
  // shorter than 64 characters, so that nothing past it is read; the bits
  // past its end count as blanks, and so does the tag.
  const std::size_t lastGroup = size - kBlankGroup;
  const std::size_t second = std::min(kBlankGroup, lastGroup);
  const std::size_t third = std::min(2 * kBlankGroup, lastGroup);
  const std::uint64_t blank = ~std::uint64_t{0} << size | blankBitsOfGroup(p) |
                              blankBitsOfGroup(p + second) << second |
                              blankBitsOfGroup(p + third) << third |
                              blankBitsOfGroup(p + lastGroup) << lastGroup |
                              ((std::uint64_t{1} << kQsoTagLength) - 1);
  const std::uint64_t inField = ~blank;
  const std::uint64_t starts = inField & ~(inField << 1);
  const std::uint64_t ends = blank & inField << 1;  // the blank after each

  // A line of four fields or fewer has missing ones, and no exchange.
  const std::size_t count = countSetBits(starts);
  if (count <= 4) return scanCabrilloFields(line);

  std::uint64_t s = starts;
  std::uint64_t e = ends;
  const auto next = [&]() {
    const std::size_t start = takeLowestBit(s);
    return std::string_view(p + start, takeLowestBit(e) - start);
  };
  CabrilloFields fields;
  fields.frequency = next();
  const auto afterFrequency =
      std::size_t(fields.frequency.data() + fields.frequency.size() - p);
  if ((blank >> afterFrequency & kDateTimeSpan) == kDateTimeBlanks) {
    fields.date = std::string_view(p + afterFrequency + kToDate, kDateLength);
    fields.time = std::string_view(p + afterFrequency + kToTime, kTimeLength);
  } else {
    next();  // the mode
    fields.date = next();
    fields.time = next();
  }
  const auto countFields = [count] { return count; };
  // Most lines end in an exchange of two characters, alone or followed by a
  // transmitter number: the last five bits of the mask tell.
  const std::uint64_t tail = blank >> (size - 5);
  if ((tail & 0x1C) == 0x04) {  // blank, two characters: no transmitter
    fields.exch = std::string_view(p + size - 2, 2);
    return fields;
  }
  if ((tail & 0x1F) == 0x09) {  // blank, two characters, blank, one
    fields.exch = pickCabrilloExchange(
        std::string_view(p + size - 1, 1), countFields,
        [p, size] { return std::string_view(p + size - 4, 2); });
    return fields;
  }
  s = starts;
  e = ends;
  const auto previous = [&]() {
    const std::size_t start = takeHighestBit(s);
    return std::string_view(p + start, takeHighestBit(e) - start);
  };
  fields.exch = pickCabrilloExchange(previous(), countFields, previous);
  return fields;
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_CABRILLO_FIELDS_H_
