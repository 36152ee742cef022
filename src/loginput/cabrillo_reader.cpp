#include "loginput/cabrillo_reader.h"

#include "loginput/cabrillo_line.h"
#include "loginput/column_layout.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// Takes the value of the header line `line` when it is the header `tag` and
// `value` has none yet.
void takeHeader(std::string_view line, std::string_view tag,
                std::string& value) {
  if (!value.empty() || !startsWithCapitals(line, tag)) return;
  value = keptFactText(line.substr(tag.size()));
}

}  // namespace

bool CabrilloReader::next(QsoFields& qso) {
  // The end is tested before each read: a read at the end is no line.
  while (!lines_.endOfLog()) {
    const std::string_view line = lines_.readLine();
    if (!isCabrilloQsoLine(line)) {
      if (!sawQso_) {
        takeHeader(line, "CALLSIGN:", facts_.station);
        takeHeader(line, "CONTEST:", facts_.contest);
      }
      continue;
    }
    if (!sawQso_) {
      sawQso_ = true;
      const std::string_view date = isOnCabrilloTemplate(line)
                                        ? fieldText(line, kCabrilloLayout.date)
                                        : splitCabrilloFields(line).date;
      facts_.firstDate = parseDate(date, true);
    }
    qso = decodeCabrilloLine(line);
    return true;
  }
  return false;
}

}  // namespace vwv
