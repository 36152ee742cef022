#include "tally/tally.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "loginput/adif_reader.h"
#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

QsoFields qso(int day, int hour, StateIndex state = 1, BandIndex band = 3) {
  return {band, day, hour, state};
}

Count dayTotal(const Tally& tally, int day) {
  Count total = 0;
  for (int h = 0; h < kHoursPerDay; ++h)
    for (BandIndex b = 0; b < kBandCount; ++b)
      for (StateIndex s = 1; s <= kUnknownState; ++s)
        total += tally.cube.at(day, h, b, s);
  return total;
}

TEST(ContestDay, CountsTwentyFourHourPeriodsFromTheFirstQso) {
  // A later QSO line and the contest day it moves the counter to; the line
  // is counted in that day.
  struct Step {
    int day;
    int hour;
    int contestDay;
  };
  struct Case {
    const char* name;
    int firstDay;
    int firstHour;
    std::vector<Step> later;
  };
  const Case kCases[] = {
      // A line out of order never moves the counter back.
      {"periods of 24 hours", 23, 0, {{23, 23, 1}, {24, 0, 2}, {23, 5, 2}}},
      {"a gap of two days", 17, 12, {{19, 13, 3}}},
      {"stops at the third day", 1, 0, {{9, 0, 3}, {20, 0, 3}}},
      // Day 1 of the next month reads as earlier than day 31.
      {"a month change", 30, 12, {{31, 13, 2}, {1, 14, 2}}},
  };
  for (const Case& c : kCases) {
    Tally tally;
    countQso(tally, qso(c.firstDay, c.firstHour));
    for (const Step& s : c.later) {
      const Count before = tally.cube.at(s.contestDay, s.hour, 3, 1);
      countQso(tally, qso(s.day, s.hour));
      EXPECT_EQ(tally.contestDay, s.contestDay)
          << c.name << ": day " << s.day << " hour " << s.hour;
      EXPECT_EQ(tally.cube.at(s.contestDay, s.hour, 3, 1), before + 1)
          << c.name << ": day " << s.day << " hour " << s.hour;
    }
  }
}

TEST(CountQso, UnknownExchangeIsCountedOnlyOnTheFirstQsoLine) {
  Tally tally;
  countQso(tally, qso(17, 0, -1));
  EXPECT_EQ(tally.cube.at(1, 0, 3, kUnknownState), 1u);
  // A later unknown exchange is not counted, but it still moves the day on.
  EXPECT_EQ(countQso(tally, qso(18, 1, -1)), 3u);
  EXPECT_EQ(tally.contestDay, 2);
  EXPECT_EQ(dayTotal(tally, 2), 0u);
}

TEST(CountQso, LinesWithoutAnHourOfTheDayHaveNoCell) {
  Tally tally;
  countQso(tally, qso(17, -1));
  countQso(tally, qso(17, 24));
  countQso(tally, qso(17, 99));
  EXPECT_EQ(tally.qsoLineCounter, 4u);
  EXPECT_EQ(dayTotal(tally, 1) + dayTotal(tally, 2) + dayTotal(tally, 3), 0u);
}

class RecordingProgress : public ProgressSink {
 public:
  void star() override { marks += '*'; }
  void lineBreak() override { marks += '\n'; }
  std::string marks;
};

// Detects the log's kind, which must be `kind`, and counts it, as a run
// does.
Tally tallyLog(std::string_view bytes, LogKind kind,
               std::string* marks = nullptr) {
  MemoryByteSource source(bytes);
  LogInput input(source);
  EXPECT_EQ(input.detection().kind, kind);
  Tally tally;
  RecordingProgress progress;
  if (input.qsos() != nullptr) runTally(*input.qsos(), tally, progress);
  if (marks) *marks = progress.marks;
  return tally;
}

// The count expected in a cube cell.
struct Cell {
  int day;
  int hour;
  BandIndex band;
  StateIndex state;
  Count count;
};

// A QSO line on the Cabrillo template's columns.
std::string cabrilloQso(std::string_view freq, int day, int hour,
                        std::string_view exch) {
  char line[96];
  std::snprintf(line, sizeof line,
                "QSO: %5.5s CW 2024-02-%02d %02d00 8P9ZZ         599 100    "
                "W1AW          599 %-6.6s",
                std::string(freq).c_str(), day, hour,
                std::string(exch).c_str());
  return line;
}

TEST(RunTally, CountsFromTheFirstQsoLineAfterTheSignatureLine) {
  // Nothing up to the signature line is counted, however it looks.
  const std::string log =
      "Forwarded log:\r\n" + cabrilloQso("14025", 17, 11, "CT") + "\r\n" +
      "\r\n"
      "START-OF-LOG: 3.0\r\n"
      "CALLSIGN: 8P9ZZ\r\n" +
      cabrilloQso("14025", 17, 12, "DX") + "\r\n" +
      cabrilloQso(" 7025", 17, 13, "CT") + "\r\n" +
      cabrilloQso("21025", 18, 12, "ON") + "\r\n" + "END-OF-LOG:\r\n";
  const Tally tally = tallyLog(log, LogKind::kCabrillo);
  EXPECT_EQ(tally.qsoLineCounter, 4u);
  EXPECT_EQ(tally.startHour, 12);
  EXPECT_EQ(tally.contestDay, 2);
  EXPECT_EQ(tally.cube.at(1, 12, 3, kUnknownState), 1u);
  EXPECT_EQ(tally.cube.at(1, 13, 2, 1), 1u);
  EXPECT_EQ(tally.cube.at(2, 12, 4, 58), 1u);
  EXPECT_EQ(tally.bandState.at(2, 1), 1u);
  EXPECT_EQ(tally.bandState.at(4, 58), 1u);
  EXPECT_EQ(tally.bandState.at(3, kUnknownState), 1u);
}

TEST(RunTally, CountsQsoLinesAtTheEndsOfALog) {
  struct Case {
    const char* name;
    LogKind kind;
    std::string bytes;
    std::uint64_t counter;
    int contestDay;
  };
  const std::string qsoLine = cabrilloQso("14025", 17, 0, "CT");
  const std::string vexoQso =
      "2024-02-17 00:01  W1AW           599         599 CT                   "
      "14   CW  ";
  const Case kCases[] = {
      {"Cabrillo, one QSO line", LogKind::kCabrillo,
       "START-OF-LOG: 3.0\n" + qsoLine + "\nEND-OF-LOG:\n", 2, 1},
      {"Cabrillo without QSO lines", LogKind::kCabrillo,
       "START-OF-LOG: 3.0\nEND-OF-LOG:\n", 1, 0},
      {"Cabrillo, only its first line", LogKind::kCabrillo, "START-OF-LOG: 3.0",
       1, 0},
      // The end is tested before each read: nothing past it is a line.
      {"Vexo, one QSO line", LogKind::kVexo, "vExo for Windows \r\n" + vexoQso,
       2, 1},
      {"Vexo, only its first line", LogKind::kVexo, "vExo for Windows \r\n", 1,
       0},
      {"Vexo, only its first line, no break", LogKind::kVexo,
       "vExo for Windows ", 1, 0},
      // Neither the junk nor the signature line is a QSO line.
      {"Vexo after junk lines", LogKind::kVexo,
       "junk\r\n\r\nvExo for Windows \r\n" + vexoQso + "\r\n", 2, 1},
      {"Vexo, two QSO lines and a break", LogKind::kVexo,
       "vExo for Windows \r\n" + vexoQso + "\r\n" + vexoQso + "\r\n", 3, 1},
      {"Vexo, Ctrl-Z after the last break", LogKind::kVexo,
       "vExo for Windows \r\n" + vexoQso + "\r\n" + vexoQso + "\r\n\x1a", 3, 1},
      {"Vexo, an empty line at the end", LogKind::kVexo,
       "vExo for Windows \r\n" + vexoQso + "\r\n" + vexoQso + "\r\n\r\n", 4, 1},
      // A header table is recognised, but not counted.
      {"header table", LogKind::kHeaderTable,
       "mon day time MHz\n02 17 0002 14\nno QSO\n\n02 17 0003 14\n", 1, 0},
  };
  for (const Case& c : kCases) {
    const Tally tally = tallyLog(c.bytes, c.kind);
    EXPECT_EQ(tally.qsoLineCounter, c.counter) << c.name;
    EXPECT_EQ(tally.contestDay, c.contestDay) << c.name;
  }
}

TEST(RunTally, ReadsCabrilloLinesOffTheTemplateByTheirFields) {
  struct Case {
    const char* name;
    std::string_view log;
    std::uint64_t qsoLines;
    std::vector<Cell> counted;  // every cell that is not 0
  };
  const Case kCases[] = {
      {"single blanks, 4- and 5-digit frequencies",
       "START-OF-LOG: 3.0\n"
       "QSO: 14025 CW 2024-02-17 0000 8P5A 599 1000 W1AW 599 CT\n"
       "QSO: 7025 CW 2024-02-17 0101 8P5A 599 1000 K2AA 599 NY\n"
       "QSO: 3525 CW 2024-02-17 0202 8P5A 599 1000 VE1AA 599 PE\n"
       "QSO: 1830 CW 2024-02-18 0303 8P5A 599 1000 VO2AA 599 LB\n"
       "END-OF-LOG:",
       4,
       {{1, 0, 3, 1, 1}, {1, 1, 2, 7, 1}, {1, 2, 1, 54, 1}, {2, 3, 0, 56, 1}}},
      {"padded widths, trailing blanks, CR LF",
       "START-OF-LOG: 3.0\r\n"
       "QSO: 21200 PH 2023-03-05 1305 3V8SS  59  100 K3LR   59   PA \r\n"
       "QSO: 28498 PH 2023-03-05 1306 3V8SS  59  100 K1LZ   59   ME \t\r\n"
       "QSO:  7150   PH  2023-03-05  1407  3V8SS   59   100  VE8AA    59    NT "
       "\r\n"
       "END-OF-LOG:\r\n",
       3,
       {{1, 13, 4, 10, 1}, {1, 13, 5, 3, 1}, {1, 14, 2, 63, 1}}},
      {"a trailing transmitter field",
       "START-OF-LOG: 3.0\n"
       "QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 0\n"
       "QSO: 28027 CW 2024-12-14 0001 HK3RD 599 2 W1AW 599 44 0\n"
       "QSO: 28300 PH 2024-12-14 0102 HK3RD 59 3 VY1AA 59 YT 1\n",
       3,
       {{1, 0, 5, 58, 1}, {1, 1, 5, 64, 1}}},
      {"a QSO line with missing fields",
       "START-OF-LOG: 3.0\n"
       "QSO: 14025 CW 2024-02-17 0000 8P5A 599 1000 W1AW 599 CT\n"
       "QSO: 14025 CW\n"
       "QSO:\n"
       "QSO: 14030 CW 2024-02-17 0001 8P5A 599 1000 VO1AA 599 NL\n",
       4,
       {{1, 0, 3, 1, 1}, {1, 0, 3, 55, 1}}},
      {"template lines beside single-blank lines",
       "START-OF-LOG: 3.0\n"
       "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV       "
       "  599 CT     0\n"
       "QSO: 14025 CW 2024-02-17 0003 8P9ZZ 599 100 W1XQV 599 CT 0\n",
       2,
       {{1, 0, 3, 1, 2}}},
  };
  for (const Case& c : kCases) {
    const Tally tally = tallyLog(c.log, LogKind::kCabrillo);
    EXPECT_EQ(tally.qsoLineCounter - 1, c.qsoLines) << c.name;
    Count total = 0;
    for (const Cell& cell : c.counted) {
      EXPECT_EQ(tally.cube.at(cell.day, cell.hour, cell.band, cell.state),
                cell.count)
          << c.name << ": day " << cell.day << " hour " << cell.hour << " band "
          << cell.band << " state " << cell.state;
      total += cell.count;
    }
    EXPECT_EQ(dayTotal(tally, 1) + dayTotal(tally, 2) + dayTotal(tally, 3),
              total)
        << c.name;
  }
}

// The slot whose label is `label`, padded or not.
StateIndex slotLabelled(std::string_view label) {
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    if (trimBlanks(stateLabel(s)) == label) return s;
  return -1;
}

// The ARRL and RAC sections that lie in one state or province, and it.
struct Sections {
  const char* state;
  std::vector<std::string> codes;
};

const Sections kSections[] = {
    {"MA", {"EMA", "WMA"}},
    {"NY", {"ENY", "NLI", "NNY", "WNY"}},
    {"NJ", {"NNJ", "SNJ"}},
    {"PA", {"EPA", "WPA"}},
    {"MD", {"MDC"}},
    {"FL", {"NFL", "SFL", "WCF", "WCFL"}},
    {"TX", {"NTX", "STX", "WTX"}},
    {"CA", {"EB", "LAX", "ORG", "SB", "SCV", "SDG", "SF", "SJV", "SV"}},
    {"HI", {"PAC"}},
    {"WA", {"EWA", "WWA"}},
    {"ON", {"ONE", "ONN", "ONS", "GTA", "GH"}},
    // A state's own code stays its own; DC is not MD.
    {"DC", {"DC"}},
};

// Not one slot, or no section: not counted.
const char* const kUncounted[] = {"PR",    "VI",   "TER", "EMAX",
                                  "WCFLA", "N LI", "ON1"};

// Expects every section of kSections counted in its state on `band`, once
// for each time it is in the log, and nothing else counted.
void expectSectionsCounted(const Tally& tally, BandIndex band, Count times,
                           const std::string& where) {
  Count all = 0;
  for (const Sections& sections : kSections) {
    const auto expected = Count(sections.codes.size()) * times;
    EXPECT_EQ(tally.bandState.at(band, slotLabelled(sections.state)), expected)
        << where << ": " << sections.state;
    all += expected;
  }
  Count charted = 0;
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    charted += tally.bandState.at(band, s);
  EXPECT_EQ(charted, all) << where;
}

TEST(RunTally, SectionsCountForTheirStateOrProvince) {
  // Each code on the template's columns, with single blanks and a
  // transmitter number, and in lower case with a TAB and a trailing blank;
  // the first QSO line, on another band, names a state, so that no unknown
  // slot is counted.
  std::string log =
      "START-OF-LOG: 3.0\n" + cabrilloQso(" 7025", 17, 0, "CT") + "\n";
  Count lines = 1;
  const auto addLines = [&](const std::string& code) {
    std::string lower = code;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    log += cabrilloQso("14025", 17, 1, code) + "\n";
    log += "QSO: 14025 CW 2024-11-02 0100 K5NZ 1 U 69 STX K8LX 2 M 64 " + code +
           " 1\n";
    log += "QSO: 14025 CW 2024-11-02 0100 K5NZ 1 U 69 STX K8LX 2 M 64\t" +
           lower + " \n";
    lines += 3;
  };
  for (const Sections& sections : kSections)
    for (const std::string& code : sections.codes) addLines(code);
  for (const char* code : kUncounted) addLines(code);
  const Tally tally = tallyLog(log, LogKind::kCabrillo);
  EXPECT_EQ(tally.qsoLineCounter - 1, lines);
  expectSectionsCounted(tally, 3, 3, "Cabrillo");
  EXPECT_EQ(tally.unmatched.total(), 3 * std::size(kUncounted));
}

TEST(RunTally, AdifSectionsCountForTheirStateOrProvince) {
  // SRX_STRING's last word, and STATE without it.
  std::string log = "<EOH>\n";
  const auto addRecords = [&log](const std::string& code) {
    log += "<BAND:3>20m<QSO_DATE:8>20241102<TIME_ON:4>0100<SRX_STRING:" +
           std::to_string(code.size() + 8) + ">1 U 69 " + code + " <EOR>\n";
    log += "<BAND:3>20m<QSO_DATE:8>20241102<TIME_ON:4>0100<STATE:" +
           std::to_string(code.size()) + ">" + code + "<EOR>\n";
  };
  for (const Sections& sections : kSections)
    for (const std::string& code : sections.codes) addRecords(code);
  for (const char* code : kUncounted) addRecords(code);
  MemoryByteSource source(log);
  AdifReader reader(source);
  Tally tally;
  RecordingProgress progress;
  runTally(reader, tally, progress);
  expectSectionsCounted(tally, 3, 2, "ADIF");
  EXPECT_EQ(tally.unmatched.total(), 2 * std::size(kUncounted));
}

TEST(RunTally, WritesAStarEveryTenLinesAndABreakEveryFiveHundred) {
  std::string log = "START-OF-LOG: 3.0\n";
  for (int i = 0; i < 1000; ++i)
    log += cabrilloQso("14025", 17, 0, "CT") + "\n";
  std::string marks;
  const Tally tally = tallyLog(log, LogKind::kCabrillo, &marks);
  // The counter passes 10 after the 9th QSO line and reaches 1001 in all.
  EXPECT_EQ(tally.qsoLineCounter, 1001u);
  EXPECT_EQ(marks, std::string(50, '*') + "\n" + std::string(50, '*') + "\n");
  EXPECT_EQ(tally.bandState.at(3, 1), 1000u);
}

// Hands out the QSOs it was given.
class ListedQsos : public QsoReader {
 public:
  explicit ListedQsos(std::vector<QsoFields> qsos) : qsos_(std::move(qsos)) {}
  bool next(QsoFields& qso) override {
    if (next_ == qsos_.size()) return false;
    qso = qsos_[next_++];
    return true;
  }

 private:
  std::vector<QsoFields> qsos_;
  std::size_t next_ = 0;
};

Tally tallyOf(std::vector<QsoFields> qsos) {
  ListedQsos reader(std::move(qsos));
  Tally tally;
  RecordingProgress progress;
  runTally(reader, tally, progress);
  return tally;
}

QsoFields worked(std::string_view call, StateIndex state, int day = 17,
                 int hour = 12, BandIndex band = 3) {
  return {band, day, hour, state, {}, call};
}

// Kept when fewer than half of the QSO lines with a W/VE call give a slot of
// 1 to 64, whatever the lines with other calls give.
TEST(TallyByCallSign, IsKeptWhenFewerThanHalfOfTheW1ToVeLinesGiveASlot) {
  struct Case {
    const char* name;
    int named;    // W/VE calls with a slot
    int unnamed;  // W/VE calls without one
    bool kept;
  };
  const Case kCases[] = {
      {"2Y = C - 1", 4, 5, true},    {"2Y = C", 4, 4, false},
      {"2Y = C + 1", 4, 3, false},   {"no slot at all", 0, 1, true},
      {"no W/VE call", 0, 0, false},
  };
  for (const Case& c : kCases) {
    std::vector<QsoFields> qsos = {worked("DL1ABC", 1), worked("JA1ABC", -1)};
    for (int i = 0; i < c.named; ++i) qsos.push_back(worked("K1ABC", 2));
    for (int i = 0; i < c.unnamed; ++i) qsos.push_back(worked("VE3AA", -1));
    const Tally tally = tallyOf(qsos);
    EXPECT_EQ(tally.callSignLines, std::uint64_t(c.named + c.unnamed))
        << c.name;
    EXPECT_EQ(tally.callSignLinesNamed, std::uint64_t(c.named)) << c.name;
    EXPECT_EQ(tally.byCall != nullptr, c.kept) << c.name;
  }
  // The first line's unknown exchange counts in slot 65, which is no slot.
  EXPECT_NE(
      tallyOf({worked("K1ABC", -1), worked("K2ABC", -1), worked("K3ABC", 1)})
          .byCall,
      nullptr);
}

TEST(TallyByCallSign, CountsEachW1ToVeCallByItsAreaOnTheTallysDays) {
  const Tally tally = tallyOf({
      worked("K1ABC", -1, 17, 12),             // the first line, slot 65
      worked("w6/g4abc", 5, 17, 13),           // counted by exchange too
      worked("VE3XYZ", -1, 18, 11, 2),         // still contest day 1
      worked("KL7AA", -1, 18, 12, 4),          // day 2
      worked("KH6ZZ", -1, 18, 24),             // no hour of the day
      worked("KP4AA", -1, 18, 13),             // no W/VE call
      worked("K1ABC/MM", -1, 18, 13),          // none at sea
      worked("", -1, 18, 13),                  // no call
      worked("W3XX", -1, 20, 12, kOtherBand),  // day 3, no charted band
  });
  ASSERT_NE(tally.byCall, nullptr);
  const Tally& byCall = *tally.byCall;
  EXPECT_EQ(tally.callSignLines, 6u);
  EXPECT_EQ(tally.callSignLinesNamed, 1u);
  EXPECT_EQ(byCall.contestDay, 3);
  EXPECT_EQ(byCall.startHour, 12);
  EXPECT_EQ(byCall.cube.at(1, 12, 3, 1), 1u);           // W1
  EXPECT_EQ(byCall.cube.at(1, 13, 3, 27), 1u);          // W6
  EXPECT_EQ(byCall.cube.at(1, 11, 2, 52), 1u);          // VE
  EXPECT_EQ(byCall.cube.at(2, 12, 4, 50), 1u);          // KL7
  EXPECT_EQ(byCall.cube.at(3, 12, kOtherBand, 9), 1u);  // W3
  EXPECT_EQ(byCall.bandState.at(3, 1), 1u);
  EXPECT_EQ(byCall.bandState.at(3, 27), 1u);
  Count all = 0;
  for (BandIndex b = 0; b < kHfBandCount; ++b)
    for (StateIndex s = 1; s <= kUnknownState; ++s)
      all += byCall.bandState.at(b, s);
  EXPECT_EQ(all, 4u);
  // The tally by exchange is as it was.
  EXPECT_EQ(tally.cube.at(1, 12, 3, kUnknownState), 1u);
  EXPECT_EQ(tally.cube.at(1, 13, 3, 5), 1u);
}

}  // namespace
}  // namespace vwv
