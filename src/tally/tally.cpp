#include "tally/tally.h"

#include <algorithm>

#include "callsign/call_area.h"

namespace vwv {

namespace {

constexpr std::uint64_t kQsosPerStar = 10;
constexpr std::uint64_t kStarsPerLine = 50;

// A line whose hour is not an hour of the day has no cell in the cube.
void addToCube(Tally& tally, const QsoFields& qso, StateIndex state) {
  if (qso.hour < 0 || qso.hour >= kHoursPerDay) return;
  tally.cube.add(tally.contestDay, qso.hour, qso.band, state);
  if (qso.mode != QsoMode::kNone)
    tally.byMode[std::size_t(qso.mode) - 1].add(tally.contestDay, qso.hour,
                                                qso.band, state);
}

// Contest day n is the n-th 24-hour period from the first QSO. The counter
// goes straight to the period of the line, never back, and stops at the
// cube's last day.
void advanceContestDay(Tally& tally, const QsoFields& qso) {
  const std::int64_t elapsed =
      std::int64_t(qso.day) * 24 + qso.hour - tally.startValue;
  const auto day = int(std::min<std::int64_t>(kContestDays, elapsed / 24 + 1));
  tally.contestDay = std::max(tally.contestDay, day);
}

// Counts a QSO line whose call is of `area`, by the contest day the line
// has brought `tally` to.
void countByCall(Tally& tally, const QsoFields& qso, const Area& area,
                 bool named) {
  ++tally.callSignLines;
  if (named) ++tally.callSignLinesNamed;
  if (!tally.byCall) tally.byCall = std::make_unique<Tally>();
  tally.byCall->contestDay = tally.contestDay;
  addToCube(*tally.byCall, qso, area.first);
}

// Gives the tally by call sign the start and contest days of `tally` and
// its roll-up when its charts are drawn; drops it otherwise.
void keepTallyByCall(Tally& tally) {
  if (!tally.byCall) return;
  if (2 * tally.callSignLinesNamed >= tally.callSignLines) {
    tally.byCall.reset();
    return;
  }
  Tally& byCall = *tally.byCall;
  byCall.startHour = tally.startHour;
  byCall.startValue = tally.startValue;
  byCall.contestDay = tally.contestDay;
  byCall.bandState = rollUp(byCall.cube, byCall.contestDay);
}

}  // namespace

std::uint64_t countQso(Tally& tally, const QsoFields& qso) {
  const bool known = qso.state > 0;
  if (tally.contestDay == 0) {
    tally.contestDay = 1;
    tally.startHour = qso.hour;
    tally.startValue = qso.day * 24 + qso.hour;
    addToCube(tally, qso, known ? qso.state : kUnknownState);
  } else {
    advanceContestDay(tally, qso);
    if (known) addToCube(tally, qso, qso.state);
  }
  if (!known) tally.unmatched.add(qso.exch);
  if (qso.band >= 0 && qso.band < kBandCount)
    ++tally.linesOnBand[std::size_t(qso.band)];
  if (const Area* area = callAreaOf(qso.call))
    countByCall(tally, qso, *area, known);
  return ++tally.qsoLineCounter;
}

Count countOfMode(const Tally& tally, QsoMode mode, int day, int hour,
                  BandIndex band, StateIndex state) {
  if (mode != QsoMode::kNone)
    return tally.byMode[std::size_t(mode) - 1].at(day, hour, band, state);
  Count rest = tally.cube.at(day, hour, band, state);
  for (const QsoCube& named : tally.byMode)
    rest = Count(rest - named.at(day, hour, band, state));
  return rest;
}

void runTally(QsoReader& qsos, Tally& tally, ProgressSink& progress) {
  QsoFields qso{};
  while (qsos.next(qso)) {
    // A star at every tenth QSO line, a line break after every fiftieth.
    const std::uint64_t counter = countQso(tally, qso);
    if (counter % kQsosPerStar != 0) continue;
    progress.star();
    if (counter % (kQsosPerStar * kStarsPerLine) == 0) progress.lineBreak();
  }
  tally.bandState = rollUp(tally.cube, tally.contestDay);
  keepTallyByCall(tally);
}

}  // namespace vwv
