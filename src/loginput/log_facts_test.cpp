/*
 * Runs small logs held in memory through LogInput, from layout detection to the last QSO, and
 * compares the station, contest and first date that the reader reports at the end. The helper
 * factsOf does that run, and the table test calls it twice for each log with different read sizes,
 * so that no fact may depend on where a read breaks off. A second test takes parseDate by itself,
 * with both shapes of date and with texts it must turn down.
 */
#include "loginput/log_facts.h"

#include <gtest/gtest.h>

#include <string>

#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

using std::chrono::year_month_day;

year_month_day date(int y, unsigned m, unsigned d) {
  return {std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// Reads the facts of `log` in reads of `chunk` bytes, as its whole count
// leaves them.
LogFacts factsOf(const std::string& log, std::size_t chunk) {
  MemoryByteSource source(log, chunk);
  LogInput input(source);
  QsoReader* const qsos = input.qsos();
  // A layout that is not counted has no reader; its facts come back as those of a log that names
  // nothing.
  if (qsos == nullptr) return {};
  QsoFields qso{};
  // The QSOs themselves are dropped. Reading on to the end gives later headers and records their
  // chance to overwrite the first ones, which they must not: a second QSO of 2024-02-18 leaves the
  // date at 2024-02-17.
  while (qsos->next(qso)) {
  }
  return qsos->facts();
}

TEST(LogFacts, ReadsTheHeadersAndTheFirstDateOfEachLayout) {
  struct Case {
    const char* what;
    std::string log;
    std::string station;
    std::string contest;
    std::optional<year_month_day> firstDate;
  };
  // The sender's call here, 8P9ZZ, differs from the CALLSIGN headers of the cases, so a station
  // taken from the QSO line would show up as a mismatch.
  const std::string kQso =
      "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV         "
      "599 CT     0\r\n";
  // In the last case the value is 2 blanks, 62 letters A and BCD, 67 characters. The first 64 are
  // the blanks and the A's, and trimming leaves 62; trimming before the cut would have let BC
  // through.
  const Case kCases[] = {
      {"Cabrillo",
       "START-OF-LOG: 3.0\r\nCONTEST: ARRL-DX-CW\r\nCALLSIGN: 8P5A\r\n" + kQso +
           "QSO: 14025 CW 2024-02-18 0002 8P9ZZ 599 100 W1XQV 599 CT\r\n",
       "8P5A", "ARRL-DX-CW", date(2024, 2, 17)},
      {"Cabrillo headers in small letters, blanks around, the first counts",
       "START-OF-LOG: 3.0\r\ncallsign:\tk1abc  \r\nCALLSIGN: W9XYZ\r\n"
       "Contest:CQ-WPX-SSB\r\n" +
           kQso,
       "k1abc", "CQ-WPX-SSB", date(2024, 2, 17)},
      {"Cabrillo, headers after the first QSO are not read",
       "START-OF-LOG: 3.0\r\n" + kQso + "CALLSIGN: 8P5A\r\n", "", "",
       date(2024, 2, 17)},
      {"Cabrillo with single blanks",
       "START-OF-LOG: 3.0\r\nQSO: 7025 CW 2023-11-25 2359 K1A 599 05 W1XQV "
       "599 CT\r\n",
       "", "", date(2023, 11, 25)},
      {"Cabrillo with a date of another shape",
       "START-OF-LOG: 3.0\r\nQSO: 7025 CW 25-11-2023 2359 K1A 599 05 W1XQV 599 "
       "CT\r\n",
       "", "", std::nullopt},
      {"Cabrillo without a QSO", "START-OF-LOG: 3.0\r\nCALLSIGN: 8P5A\r\n",
       "8P5A", "", std::nullopt},
      {"Vexo",
       "vExo for Windows  Ver 5.2  ALL QSO list\r\n2024-03-02 00:01 K1ZVQ    "
       "    59          59  NH      *     *     14   SSB \r\n",
       "", "", date(2024, 3, 2)},
      {"ADIF: header fields are no record's",
       "export\r\n<STATION_CALLSIGN:4>HEAD <EOH>\r\n"
       "<CALL:5>W1XQV <station_callsign:6> K3LR  <CONTEST_ID:8>CQ-WW-CW "
       "<QSO_DATE:8:D>20231125 <EOR>\r\n"
       "<STATION_CALLSIGN:4>NEXT <QSO_DATE:8>20231126 <EOR>\r\n",
       "K3LR", "CQ-WW-CW", date(2023, 11, 25)},
      {"ADIF without a header, OPERATOR for the station, the first one counts",
       "<OPERATOR:4>N1MM <OPERATOR:4>W1AW <QSO_DATE:8>20230230 <EOR>", "N1MM",
       "", std::nullopt},
      {"ADIF: STATION_CALLSIGN wins over OPERATOR, a longer name is another",
       "<OPERATOR:4>N1MM <STATION_CALLSIGN_X:3>ABC <STATION_CALLSIGN:4>W1AW "
       "<QSO_DATE:8>20240101<EOR>",
       "W1AW", "", date(2024, 1, 1)},
      {"ADIF: what starts no tag is passed over",
       "<EOH> <x <1:2> <CALL:x> <QSO_DATE:8:>20240101 <QSO_DATE:8>20240102 "
       "<EOR>",
       "", "", date(2024, 1, 2)},
      {"ADIF: a value that runs past the end", "<EOH><CONTEST_ID:100>NAQP", "",
       "NAQP", std::nullopt},
      {"ADIF: an <EOR> in the header ends no record, as in the count",
       "export <CONTEST_ID:4>HEAD <EOR>\r\n<EOH><CONTEST_ID:4>NAQP <EOR>", "",
       "NAQP", std::nullopt},
      {"ADIF: the first 64 characters are kept, then trimmed",
       "<CONTEST_ID:67>  " + std::string(62, 'A') + "BCD<EOR>", "",
       std::string(62, 'A'), std::nullopt},
  };
  for (const Case& c : kCases) {
    // Whole, and in reads of 3 bytes, so that every value straddles them.
    for (const std::size_t chunk : {std::size_t(-1), std::size_t(3)}) {
      // Each read size gets a new source and reader, as a MemoryByteSource moves forward and
      // cannot be rewound.
      const LogFacts facts = factsOf(c.log, chunk);
      EXPECT_EQ(facts.station, c.station) << c.what << ", reads of " << chunk;
      EXPECT_EQ(facts.contest, c.contest) << c.what << ", reads of " << chunk;
      EXPECT_EQ(facts.firstDate, c.firstDate)
          << c.what << ", reads of " << chunk;
    }
  }
}

TEST(LogFacts, ParsesDatesThatACalendarHas) {
  EXPECT_EQ(parseDate("2024-02-29", true), date(2024, 2, 29));
  EXPECT_EQ(parseDate("20240229", false), date(2024, 2, 29));
  // Besides impossible days, these are texts of the wrong length or separator, the undashed shape,
  // a leading blank and a letter in place of a digit.
  for (const char* text :
       {"2023-02-29", "2024-13-01", "2024-00-10", "2024-01-00", "2024/01/01",
        "2024-1-01", "24-01-01", "20240101", " 2024-01-01", "2024-01-0x", ""})
    EXPECT_EQ(parseDate(text, true), std::nullopt) << text;
  // The undashed shape must have exactly eight digits: seven, nine, and a blank among the digits
  // are refused.
  for (const char* text : {"2024-01-01", "2024011", "202401011", "2023022 9"})
    EXPECT_EQ(parseDate(text, false), std::nullopt) << text;
}

}  // namespace
}  // namespace vwv
