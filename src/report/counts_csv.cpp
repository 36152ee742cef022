#include "report/counts_csv.h"

#include "loginput/text_primitives.h"
#include "report/format_int.h"
#include "report/report_cells.h"

namespace vwv {

// No field can hold a comma, a quote or a line break: labels are letters
// and digits, so nothing is quoted.
std::string renderCountsCsv(const Tally& tally) {
  std::string out = countsCsvHeader();
  appendCountsCsvRows(out, tally);
  return out;
}

std::string countsCsvHeader() {
  std::string out;
  appendLine(out, "day,hour,band_mhz,state,area,qsos");
  return out;
}

void appendCountsCsvRows(std::string& out, const Tally& tally) {
  for (int d = 1; d <= tally.contestDay; ++d) {
    for (int h = 0; h < kHoursPerDay; ++h) {
      for (BandIndex b = 0; b < kOtherBand; ++b) {
        for (StateIndex s = 1; s <= kKnownStateCount; ++s) {
          const Count count = tally.cube.at(d, h, b, s);
          if (count == 0) continue;
          formatInt(out, d);
          out.push_back(',');
          formatInt(out, h);
          out.push_back(',');
          out.append(bandMhz(b));
          out.push_back(',');
          out.append(trimBlanks(stateLabel(s)));
          out.push_back(',');
          out.append(areaName(*areaOf(s)));
          out.push_back(',');
          formatInt(out, count);
          out.append(kEol);
        }
      }
    }
  }
}

}  // namespace vwv
