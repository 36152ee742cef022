#include "tally/tally.h"

namespace vwv {

void countFirstQso(Tally& tally, const QsoFields& qso) {
  tally.contestDay = 1;
  tally.startHour = qso.hour;
  tally.startValue = qso.day * 24 + qso.hour;
  addToCube(tally, qso, qso.state > 0 ? qso.state : kUnknownState);
  tally.qsoLineCounter = 2;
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
