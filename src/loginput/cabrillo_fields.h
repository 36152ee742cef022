#ifndef VWV_LOGINPUT_CABRILLO_FIELDS_H_
#define VWV_LOGINPUT_CABRILLO_FIELDS_H_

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

// Splits a QSO line at its runs of blanks after "QSO:": frequency, mode, date,
// time, then the sent and received parts. The received exchange is the last
// field after the time, or the one before it when the last is a lone
// transmitter number "0" or "1" on a line of at least eleven fields.
CabrilloFields splitCabrilloFields(std::string_view line);

}  // namespace vwv

#endif  // VWV_LOGINPUT_CABRILLO_FIELDS_H_
