// Logs made to be awkward, run through the built vwv: odd bytes, a huge
// line, a million empty lines, Ctrl-Z and CR only, unparsable times, impossible
// hours and lines cut short; ADIF logs with lengths past the end, of twenty
// digits or with a letter, no <EOR>, "<" and NUL bytes in values, a value of
// 100 MB and five million "<". Each run ends normally, in bounded memory, with
// the log left as it was. Where a log has a plain twin that must count the
// same, the two give the same console and the same report byte for byte.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "driver/exit_status.h"
#include "tests/temp_dir.h"
#include "tests/vwv_process.h"

namespace vwv {
namespace {

// Far below the size of the largest log here: the run must not hold a log
// or a line in memory.
constexpr long kMemoryBoundKb = 64 * 1024;

struct LogRun {
  int exitStatus;
  std::string console;
  std::optional<std::string> report;
};

// Runs vwv on the log.txt in `dir` and checks what every run must hold but
// the log's bytes. The peak memory measured includes this process's at the
// fork, so tests keep their own small.
LogRun runIn(const TempDir& dir) {
  const VwvOutcome outcome = runVwvProcess({"log.txt"}, dir.path());
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_LT(outcome.maxResidentKb, kMemoryBoundKb);
  std::optional<std::string> report = dir.read("log.vwv");
  EXPECT_EQ(dir.names().size(), report ? 2u : 1u) << "a stray file is left";
  return {outcome.exitStatus, outcome.console, std::move(report)};
}

// Runs vwv on `log` saved as log.txt and checks that the log is unchanged.
LogRun runOn(const std::string& log) {
  TempDir dir;
  dir.write("log.txt", log);
  LogRun run = runIn(dir);
  EXPECT_TRUE(dir.read("log.txt") == log) << "the log changed";
  return run;
}

// Runs both logs; both must complete with the same report, and with the
// same console too when `sameConsole`.
void expectSameRun(const std::string& log, const std::string& twin,
                   const char* what, bool sameConsole = true) {
  const LogRun a = runOn(log);
  const LogRun b = runOn(twin);
  EXPECT_EQ(a.exitStatus, kExitComplete) << what;
  EXPECT_EQ(b.exitStatus, kExitComplete) << what;
  if (sameConsole) {
    EXPECT_EQ(a.console, b.console) << what;
  }
  ASSERT_TRUE(a.report && b.report) << what;
  EXPECT_TRUE(*a.report == *b.report) << what;
}

std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(std::max(width, s.size()), ' ');
  return s;
}

// A Cabrillo QSO line with its fields at the template's columns.
std::string qso(std::string_view freq, std::string_view day,
                std::string_view time, std::string_view exch,
                std::string_view call = "W1XQV") {
  return "QSO: " + padded(freq, 5) + " CW 2024-02-" + std::string(day) + " " +
         std::string(time) + " 8P9ZZ         599 100    " + padded(call, 14) +
         "599 " + padded(exch, 7) + "0";
}

std::string twoDigits(int n) {
  std::string digits = std::to_string(n);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return digits;
}

const std::string kStart = "START-OF-LOG: 3.0\r\n";

std::string worked(long lines) {
  return "\r\n\r\nOutput filename=log.vwv\r\n\r\nworked " +
         std::to_string(lines) + " lines\r\n";
}

TEST(HostileLog, NulAndHighBytesInLinesChangeNothingOutsideTheirFields) {
  std::string odd;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') odd.push_back(char(b));
  }
  const std::string nulHigh("\0\x80\xff\xfe\0", 5);
  const std::string log = kStart + "CREATED-BY: " + odd + "\r\n" +
                          qso("14025", "17", "0002", "CT", nulHigh) + "\r\n" +
                          qso("14025", "17", "0102", "\xc3\x80", "W1\xe9") +
                          "\r\n" + "QSO:" + odd + "\r\n" +
                          qso("21025", "17", "0202", "MA", "\x81") + "\r\n";
  // The odd calls are no call, a W1 call and no call again.
  const std::string twin =
      kStart + "CREATED-BY: me\r\n" + qso("14025", "17", "0002", "CT", "DL1A") +
      "\r\n" + qso("14025", "17", "0102", "ZZ", "W1") + "\r\n" +
      "QSO: xyz\r\n" + qso("21025", "17", "0202", "MA", "DL1A") + "\r\n";
  expectSameRun(log, twin, "odd bytes");
  EXPECT_TRUE(runOn(log).console.ends_with(worked(4)));
}

// The QSO line that runs on for 100 MB, and the log around it.
const std::string kLongQso = qso("14025", "17", "0102", "NY");
const std::string kHugeLogHead =
    kStart + qso("14025", "17", "0002", "CT") + "\r\n" + kLongQso;
const std::string kHugeLogTail =
    "\r\n" + qso("7025", "17", "0302", "MA") + "\r\n";

// Hands out the log with the 100 MB line in pieces, so that neither writing
// nor checking it needs the whole log in memory.
void forEachPieceOfHugeLog(const std::function<void(std::string_view)>& take) {
  take(kHugeLogHead);
  std::string filler(1 << 20, 'x');
  filler[4096] = '\0';  // NULs deep inside the line change nothing
  for (int i = 0; i < 100; ++i) take(filler);
  take(kHugeLogTail);
}

using PieceTaker = std::function<void(std::string_view)>;

// Writes the log that `forEachPiece` hands out, piece by piece, as log.txt in
// `dir`.
void writeInPieces(const TempDir& dir,
                   const std::function<void(const PieceTaker&)>& forEachPiece) {
  std::ofstream out(dir.path() / "log.txt", std::ios::binary);
  forEachPiece([&out](std::string_view piece) {
    out.write(piece.data(), std::streamsize(piece.size()));
  });
  ASSERT_TRUE(out.flush());
}

TEST(HostileLog, LineOfAHundredMegabytesIsCutAt255Characters) {
  TempDir dir;
  writeInPieces(dir, forEachPieceOfHugeLog);
  const LogRun huge = runIn(dir);
  // The same log with the long line cut to its first 255 characters.
  const LogRun cut = runOn(
      kHugeLogHead + std::string(255 - kLongQso.size(), 'x') + kHugeLogTail);

  std::ifstream in(dir.path() / "log.txt", std::ios::binary);
  bool unchanged = true;
  std::string stored;
  forEachPieceOfHugeLog([&](std::string_view piece) {
    stored.resize(piece.size());
    in.read(stored.data(), std::streamsize(stored.size()));
    unchanged = unchanged && stored == piece;
  });
  EXPECT_TRUE(unchanged && in.peek() == EOF) << "the log changed";
  EXPECT_EQ(huge.exitStatus, kExitComplete);
  EXPECT_EQ(huge.console, cut.console);
  EXPECT_TRUE(huge.report && cut.report && *huge.report == *cut.report);
  EXPECT_TRUE(cut.console.ends_with(worked(3)));
}

// Checks that `log` stops as a log of unknown layout, without a report.
void expectUnknownLayout(const std::string& log, const char* what) {
  const LogRun run = runOn(log);
  EXPECT_EQ(run.exitStatus, kExitStopped) << what;
  EXPECT_TRUE(run.console.ends_with("\r\n\r\n file type = unknown ! \r\n"))
      << what << ": " << run.console;
  EXPECT_FALSE(run.report) << what;
}

TEST(HostileLog, MillionEmptyOrBlankLinesAreOfUnknownLayout) {
  // No empty or blank line carries a layout's signature.
  expectUnknownLayout(std::string(1'000'000, '\n'), "empty lines");
  std::string blank;
  for (int i = 0; i < 200'000; ++i) blank += " \t  \r\n";
  expectUnknownLayout(blank, "blank lines");
}

TEST(HostileLog, MillionEmptyLinesInACabrilloLogAreSkipped) {
  const std::string qsos = qso("14025", "17", "0002", "CT") + "\r\n" +
                           qso("3525", "18", "0402", "VE") + "\r\n";
  expectSameRun(kStart + std::string(1'000'000, '\n') + qsos, kStart + qsos,
                "empty lines in Cabrillo");
  expectSameRun(std::string(1'000'000, '\n') + kStart + qsos, kStart + qsos,
                "empty lines before Cabrillo");
}

TEST(HostileLog, LogOfOnlyCtrlZIsOfUnknownLayout) {
  expectUnknownLayout(std::string(1, '\x1a'), "one Ctrl-Z");
  expectUnknownLayout(std::string(300, '\x1a'), "300 Ctrl-Z");
  // After a Cabrillo first line it ends the log at once: nothing to count.
  const LogRun run = runOn(kStart + std::string(300, '\x1a'));
  EXPECT_EQ(run.exitStatus, kExitComplete);
  EXPECT_TRUE(run.console.ends_with(worked(0)));
  expectSameRun(kStart + std::string(300, '\x1a'), kStart, "Ctrl-Z after");
}

TEST(HostileLog, CrOnlyLineBreaksReadLikeCrLf) {
  std::string crlf = kStart;
  for (int i = 0; i < 40; ++i) {
    const std::string hour = twoDigits(i % 24);
    crlf += qso(i % 2 ? "14025" : "7025", i < 24 ? "17" : "18", hour + "15",
                i % 3 ? "CT" : "OH") +
            "\r\n";
  }
  std::string cr;
  for (const char c : crlf) {
    if (c != '\n') cr.push_back(c);
  }
  expectSameRun(cr, crlf, "CR-only Cabrillo");

  expectUnknownLayout(std::string(1000, '\r'), "only CRs");
}

TEST(HostileLog, FirstQsoWithoutDayAndHourStartsTheHoursAtZero) {
  // The first QSO line has no cell; the later ones lie far past the start
  // and fall into the last contest day. A first hour of 24 does the same.
  const std::string later = qso("14025", "17", "0502", "CT") + "\r\n" +
                            qso("21025", "17", "2302", "CA") + "\r\n";
  const std::string log =
      kStart + qso("14025", "xx", "xx02", "NY") + "\r\n" + later;
  const std::string twin =
      kStart + qso("14025", "01", "2402", "NY") + "\r\n" + later;
  expectSameRun(log, twin, "unparsable first QSO");
  const LogRun run = runOn(log);
  EXPECT_TRUE(run.console.ends_with(worked(3)));
  ASSERT_TRUE(run.report);
  EXPECT_NE(run.report->find("\r\n-day 3-\r\n      0  1  2  3  4  5"),
            std::string::npos);
  EXPECT_EQ(run.report->find("\r\n      1  2  3"), std::string::npos);
}

TEST(HostileLog, HoursFrom24To99AreNotCountedButMoveTheContestDay) {
  std::string log = kStart + qso("14025", "17", "1200", "CT") + "\r\n";
  std::string twin = log;
  for (int hour = 24; hour <= 99; ++hour) {
    log += qso("14025", "17", std::to_string(hour) + "30", "NY") + "\r\n";
    // The same moment as a valid day and hour, with an uncounted exchange
    // and no W/VE call.
    twin += qso("14025", twoDigits(17 + hour / 24), twoDigits(hour % 24) + "30",
                "ZZ", "DL1A") +
            "\r\n";
  }
  const std::string last = qso("14025", "17", "1300", "MA") + "\r\n";
  expectSameRun(log + last, twin + last, "hours 24 to 99");
  EXPECT_TRUE(runOn(log + last).console.ends_with(worked(78)));
}

TEST(HostileLog, QsoLinesCutShortCountOnlyWhatTheyStillHold) {
  struct Case {
    const char* what;
    std::string first;
    std::string full;
    std::string stateRow;
    long workedLines;
  };
  const Case kCases[] = {
      // Cut before column 75 no field left is an exchange; shorter than
      // four characters the line is no QSO line.
      {"Cabrillo", kStart, qso("14025", "17", "0002", "CT"),
       "CT |   -     -     -     8     -     -  |   8", 1 + 78},
      // Cut before column 48 the exchange is gone; cut before column 69 the
      // band is cut too ("14" or less), and no charted band.
      {"Vexo", "vExo for Windows  Ver 5.2  ALL QSO list\r\n",
       "2024-03-02 00:01 K1ZVQ        59          59  NH      *     *     14   "
       "SSB ",
       "NH |   -     -     -     8     -     -  |   8", 1 + 75},
  };
  for (const Case& c : kCases) {
    std::string log = c.first + c.full + "\r\n";
    for (std::size_t length = 1; length <= c.full.size(); ++length)
      log += c.full.substr(0, length) + "\r\n";
    const LogRun run = runOn(log);
    EXPECT_EQ(run.exitStatus, kExitComplete) << c.what;
    EXPECT_TRUE(run.console.ends_with(worked(c.workedLines)))
        << c.what << ": " << run.console.substr(run.console.size() - 30);
    ASSERT_TRUE(run.report) << c.what;
    EXPECT_NE(run.report->find("\r\n" + c.stateRow + "\r\n"), std::string::npos)
        << c.what;
  }
}

const std::string kAdifHead = "ADIF export\n<ADIF_VER:5>3.1.4\n<EOH>\n";

// A specifier and a blank.
std::string adifField(std::string_view name, std::string_view value) {
  std::string field = "<";
  field.append(name).append(":").append(std::to_string(value.size()));
  return field.append(">").append(value).append(" ");
}

// An ADIF record of a QSO on 14 MHz on the 17th, without its <EOR>.
std::string adifQso(std::string_view time, std::string_view exch) {
  return adifField("BAND", "20m") + adifField("QSO_DATE", "20240217") +
         adifField("TIME_ON", time) +
         adifField("SRX_STRING", "599 " + std::string(exch));
}

const std::string kFirstAdifQso = adifQso("1200", "CT") + "<EOR>\n";

TEST(HostileAdif, LengthsPastTheEndOfTwentyDigitsOrWithALetter) {
  struct Case {
    const char* what;
    std::string last;  // the last record
    std::string twin;  // that record as a plain one
    bool countsMa;
  };
  const std::string head = adifField("BAND", "20m") +
                           adifField("QSO_DATE", "20240217") +
                           adifField("TIME_ON", "1300");
  const Case kCases[] = {
      {"a length past the end", head + "<SRX_STRING:1000>599 MA",
       head + adifField("SRX_STRING", "599 MA") + "<EOR>", true},
      {"a length of twenty digits",
       head + "<SRX_STRING:99999999999999999999>599 MA",
       head + adifField("SRX_STRING", "599 MA") + "<EOR>", true},
      {"a length with a letter is text", head + "<SRX_STRING:6x>599 MA<EOR>",
       head + "<EOR>", false},
  };
  for (const Case& c : kCases) {
    const std::string log = kAdifHead + kFirstAdifQso + c.last;
    expectSameRun(log, kAdifHead + kFirstAdifQso + c.twin, c.what);
    const LogRun run = runOn(log);
    EXPECT_TRUE(run.console.ends_with(worked(2))) << c.what;
    ASSERT_TRUE(run.report) << c.what;
    EXPECT_NE(run.report->find(c.countsMa ? "\r\nMA |   -     -     -     1 "
                                          : "\r\nMA |   -     -     -     - "),
              std::string::npos)
        << c.what;
  }
}

// Runs the log that `forEachPiece` hands out, written piece by piece so that
// this process stays small, and `twin`: both must complete with the same
// console and report. Returns the console.
std::string expectSameRunInPieces(
    const std::function<void(const PieceTaker&)>& forEachPiece,
    const std::string& twin, const char* what) {
  TempDir dir;
  writeInPieces(dir, forEachPiece);
  const LogRun run = runIn(dir);
  const LogRun plain = runOn(twin);
  EXPECT_EQ(run.exitStatus, 0) << what;
  EXPECT_EQ(run.console, plain.console) << what;
  EXPECT_TRUE(run.report && plain.report && *run.report == *plain.report)
      << what;
  return run.console;
}

// Hands out `head`, then `piece` `count` times, then `tail`.
std::function<void(const PieceTaker&)> repeated(std::string head,
                                                std::string piece, int count,
                                                std::string tail) {
  return [=](const PieceTaker& take) {
    take(head);
    for (int i = 0; i < count; ++i) take(piece);
    take(tail);
  };
}

TEST(HostileAdif, FiveMegabytesWithoutEorAreOneRecord) {
  // Every field after the first of its name is left aside.
  std::string fields;
  while (fields.size() < 50'000)
    fields += adifQso("1300", "MA") + adifField("COMMENT", "no end here");
  const std::string console = expectSameRunInPieces(
      repeated(kAdifHead + kFirstAdifQso, fields, 100, ""),
      kAdifHead + kFirstAdifQso + adifQso("1300", "MA"), "no <EOR>");
  EXPECT_TRUE(console.ends_with(worked(2)));
}

TEST(HostileAdif, AngleBracketsAndNulBytesInValuesAreData) {
  const std::string nul("\0", 1);
  const std::string log =
      kAdifHead + kFirstAdifQso + adifField("COMMENT", "<EOR><EOH>" + nul) +
      adifField("NAME", "<<<" + nul + ">") + nul + " " + adifQso("1300", "MA") +
      adifField("QTH", "<BAND:3>40m") + "<EOR>\n" +
      adifField("SRX_STRING", "<EOR> 599 " + nul + "NH") +
      adifField("BAND", "15m") + "<EOR>\n";
  const std::string twin = kAdifHead + kFirstAdifQso + adifQso("1300", "MA") +
                           "<EOR>\n" + adifField("BAND", "15m") + "<EOR>\n";
  expectSameRun(log, twin, "\"<\" and NUL in values");
  EXPECT_TRUE(runOn(log).console.ends_with(worked(3)));
}

// The ADIF log with a value of 100 MB, "<" and NUL bytes in it, and the
// exchange in its last word.
const std::string kHugeValueHead =
    kAdifHead + kFirstAdifQso + adifField("BAND", "20m") +
    adifField("TIME_ON", "1300") +
    "<SRX_STRING:" + std::to_string(100 * (1 << 20) + 7) + ">";
const std::string kHugeValueTail = " 599 MA <EOR>\n" + kFirstAdifQso;

void forEachPieceOfHugeValue(
    const std::function<void(std::string_view)>& take) {
  take(kHugeValueHead);
  std::string filler(1 << 20, 'x');
  filler[4096] = '\0';
  filler[8192] = '<';
  for (int i = 0; i < 100; ++i) take(filler);
  take(kHugeValueTail);
}

TEST(HostileAdif, ValueOfAHundredMegabytesIsKeptToItsLastWord) {
  const std::string console = expectSameRunInPieces(
      forEachPieceOfHugeValue,
      kAdifHead + kFirstAdifQso + adifField("BAND", "20m") +
          adifField("TIME_ON", "1300") + adifField("SRX_STRING", "599 MA") +
          "<EOR>\n" + kFirstAdifQso,
      "a value of 100 MB");
  EXPECT_TRUE(console.ends_with(worked(3)));
}

TEST(HostileAdif, FiveMillionAngleBracketsEndInBoundedMemory) {
  const std::string angles(50'000, '<');
  // After a header they start no tag, and the record after them counts.
  const std::string console =
      expectSameRunInPieces(repeated(kAdifHead, angles, 100, kFirstAdifQso),
                            kAdifHead + kFirstAdifQso, "\"<\" after a header");
  EXPECT_TRUE(console.ends_with(worked(1)));
  // Alone they are no ADIF log, nor any other.
  TempDir dir;
  writeInPieces(dir, repeated("", angles, 100, ""));
  const LogRun alone = runIn(dir);
  EXPECT_EQ(alone.exitStatus, 1);
  EXPECT_TRUE(alone.console.ends_with("\r\n\r\n file type = unknown ! \r\n"))
      << alone.console;
  EXPECT_FALSE(alone.report);
}

}  // namespace
}  // namespace vwv
