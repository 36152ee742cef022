/*
 * Words the notes on a tally, each function returning an empty string when its note does not
 * apply.
 */
#include "driver/exchange_note.h"

#include "report/other_bands.h"

namespace vwv {

std::string exchangeNote(const Tally& tally) {
  // The counter stands one above the number of lines, so it must be at least 1 here.
  const std::uint64_t lines = tally.qsoLineCounter - 1;
  const std::uint64_t named = lines - tally.unmatched.total();
  // Silent when at least half the lines are named: 50 of 100 gives no note, 49 of 100 does, and no
  // lines at all give none.
  if (2 * named >= lines) return {};
  return std::to_string(named) + " of " + std::to_string(lines) +
         " QSO lines name a W/VE state, province or section; the other " +
         std::to_string(lines - named) +
         " most often send: " + tally.unmatched.mostCommon(3);
}

std::string callSignNote(const Tally& tally) {
  if (!tally.byCall) return {};
  return "the charts by call sign count " +
         std::to_string(tally.callSignLines) +
         " QSO lines with a W/VE call; their areas W1 to W0 come from each "
         "call's digit, not from where the station is";
}

std::string otherBandsNote(const Tally& tally) {
  const OtherBands other = otherBands(tally);
  if (other.lines == 0) return {};
  return std::to_string(other.lines) +
         " QSO lines are on bands the charts do not show; " + other.list;
}

}  // namespace vwv
