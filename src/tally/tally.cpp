#include "tally/tally.h"

#include <algorithm>

namespace vwv {

namespace {

// A line whose hour is not an hour of the day has no cell in the cube.
void addToCube(Tally& tally, const QsoFields& qso, StateIndex state) {
  if (qso.hour >= 0 && qso.hour < kHoursPerDay)
    tally.cube.add(tally.contestDay, qso.hour, qso.band, state);
}

// Contest day n is the n-th 24-hour period from the first QSO. The counter
// goes straight to the period of the line, never back, and stops at the
// cube's last day.
void advanceContestDay(Tally& tally, const QsoFields& qso) {
  const std::int64_t when = std::int64_t(qso.day) * 24 + qso.hour;
  const std::int64_t elapsed = when - tally.startValue;
  if (elapsed >= std::int64_t(tally.contestDay) * 24) {
    tally.contestDay =
        int(std::min<std::int64_t>(kContestDays, elapsed / 24 + 1));
  }
}

}  // namespace

void countFirstQso(Tally& tally, const QsoFields& qso) {
  tally.contestDay = 1;
  tally.startHour = qso.hour;
  tally.startValue = qso.day * 24 + qso.hour;
  addToCube(tally, qso, qso.state > 0 ? qso.state : kUnknownState);
  tally.qsoLineCounter = 2;
}

std::uint64_t countNextQso(Tally& tally, const QsoFields& qso) {
  advanceContestDay(tally, qso);
  if (qso.state > 0) addToCube(tally, qso, qso.state);
  return ++tally.qsoLineCounter;
}

void runTally(LineReader& reader, LogKind kind, const ColumnLayout& layout,
              Tally& tally, ProgressSink& progress) {
  reader.readLine();  // the signature or START-OF-LOG line
  for (;;) {
    const std::string_view line = reader.readLine();
    if (isQsoLine(kind, line)) {
      countFirstQso(tally, decodeQsoLine(kind, layout, line));
      break;
    }
    if (reader.endOfLog()) return;
  }
  do {
    const std::string_view line = reader.readLine();
    if (!isQsoLine(kind, line)) continue;
    const std::uint64_t counter =
        countNextQso(tally, decodeQsoLine(kind, layout, line));
    if (counter % 10 == 0) progress.star();
    if (counter % 500 == 0) progress.lineBreak();
  } while (!reader.endOfLog());
  tally.bandState = rollUp(tally.cube, tally.contestDay);
}

}  // namespace vwv
