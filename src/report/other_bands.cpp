/*
 * Gathers the QSO lines of the bands after the HF ones into a total and a readable list. Bands
 * without lines are dropped first, and the text is put together only after the sort, so it runs
 * from the busiest band down.
 */
#include "report/other_bands.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "loginput/adif_record.h"

namespace vwv {

namespace {

// The band's name with a blank before its unit: "30 m", "70 cm".
std::string bandWords(BandIndex band) {
  if (band == kOtherBand) return "another or no band";
  const std::string_view name = adifBandName(band);
  // Splits at the first character that is neither a digit nor a point, so "1.25m" becomes "1.25
  // m".
  const std::size_t unit = name.find_first_not_of("0123456789.");
  return std::string(name.substr(0, unit)) + " " +
         std::string(name.substr(unit));
}

}  // namespace

OtherBands otherBands(const Tally& tally) {
  std::vector<BandIndex> bands;
  OtherBands other;
  for (BandIndex b = kHfBandCount; b < kBandCount; ++b) {
    const std::uint64_t lines = tally.linesOnBand[std::size_t(b)];
    if (lines == 0) continue;
    other.lines += lines;
    bands.push_back(b);
  }
  // A stable sort, so bands with equal counts stay in band order.
  std::stable_sort(bands.begin(), bands.end(), [&](BandIndex a, BandIndex b) {
    return tally.linesOnBand[std::size_t(a)] >
           tally.linesOnBand[std::size_t(b)];
  });
  for (const BandIndex b : bands) {
    if (!other.list.empty()) other.list += ", ";
    other.list += bandWords(b) + " (" +
                  std::to_string(tally.linesOnBand[std::size_t(b)]) + ")";
  }
  return other;
}

}  // namespace vwv
