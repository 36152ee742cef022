#include "loginput/cabrillo_fields.h"

#include <algorithm>
#include <cstddef>

namespace vwv {

namespace {

constexpr std::size_t kQsoTagLength = 4;  // "QSO:"
// Fields of a line that ends in a transmitter number: frequency, mode, date,
// time, sent call, report and exchange, received call, report and exchange,
// transmitter.
constexpr std::size_t kFieldsWithTransmitter = 11;
// Frequency, mode, date and time.
constexpr std::size_t kFieldsToTime = 4;

bool isTransmitterNumber(std::string_view field) {
  return field == "0" || field == "1";
}

// Moves `pos` past the blanks there and the field after them; returns that
// field, empty at the end of the line.
std::string_view nextField(std::string_view line, std::size_t& pos) {
  std::size_t at = pos;  // a local, which stays in a register
  while (at < line.size() && isBlank(line[at])) ++at;
  const std::size_t start = at;
  while (at < line.size() && !isBlank(line[at])) ++at;
  pos = at;
  return {line.data() + start, at - start};
}

// Moves `end` back over the blanks before it and the field before them, not
// below `floor`; returns that field.
std::string_view previousField(std::string_view line, std::size_t floor,
                               std::size_t& end) {
  std::size_t at = end;
  while (at > floor && isBlank(line[at - 1])) --at;
  const std::size_t stop = at;
  while (at > floor && !isBlank(line[at - 1])) --at;
  end = at;
  return {line.data() + at, stop - at};
}

// Counts the runs of non-blanks in `text`.
std::size_t countFields(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; !nextField(text, pos).empty();) ++count;
  return count;
}

}  // namespace

bool hasNoBlank(const char* at, std::size_t count) {
  return std::none_of(at, at + count, isBlank);
}

CabrilloFields splitCabrilloFields(std::string_view line) {
  // The first four fields are read forwards and the exchange backwards from
  // the end, so the fields in between are not split unless the last field
  // may be a transmitter number.
  std::size_t pos = std::min(kQsoTagLength, line.size());
  CabrilloFields fields;
  fields.frequency = nextField(line, pos);
  nextField(line, pos);  // the mode
  fields.date = nextField(line, pos);
  fields.time = nextField(line, pos);
  // Only a field after the time can be the received exchange.
  if (fields.time.empty()) return fields;
  std::size_t end = line.size();
  const std::string_view last = previousField(line, pos, end);
  const bool transmitter =
      isTransmitterNumber(last) &&
      kFieldsToTime + countFields(line.substr(pos)) >= kFieldsWithTransmitter;
  fields.exch = transmitter ? previousField(line, pos, end) : last;
  return fields;
}

}  // namespace vwv
