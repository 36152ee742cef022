/*
 * Runs AdifReader over logs held in memory and compares the records it hands over, each as a short
 * text, with tables of expected texts. readAll drives a reader to its end; records calls it with
 * several sizes of read and block and expects the same result from each. The tests vary where
 * records begin and end, how field values become numbers, how the call is kept and how very long
 * values are cut.
 */
#include "loginput/adif_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

// A record's band, day, hour and state as one text, "band/day/hour/state",
// followed by "/" and the exchange's text when it names no state.
std::string shown(const QsoFields& qso) {
  // Day, hour and state show as -1 when the record gives none, and a band no field names shows as
  // 10, so a record with nothing but a call reads "10/-1/-1/-1".
  std::string text = std::to_string(qso.band) + "/" + std::to_string(qso.day) +
                     "/" + std::to_string(qso.hour) + "/" +
                     std::to_string(qso.state);
  // The text shows which field won: STATE XX before VE_PROV ON gives "10/-1/-1/-1/XX".
  if (qso.state == -1 && !qso.exch.empty()) text.append("/").append(qso.exch);
  return text;
}

// A record's worked call, in brackets.
std::string shownCall(const QsoFields& qso) {
  std::string text = "[";
  text.append(qso.call).append("]");
  return text;
}

using Show = std::string (*)(const QsoFields&);

struct ReadLog {
  std::vector<std::string> records;
  bool sawRecordsStart = false;
};

// By default a read has no limit and a block holds 131072 bytes, more than any log in the case
// tables.
ReadLog readAll(std::string_view log, std::size_t chunk = std::size_t(-1),
                std::size_t blockSize = 1 << 17, Show show = shown) {
  MemoryByteSource source(log, chunk);
  AdifReader reader(source, blockSize);
  ReadLog read;
  // One object serves every record, so a value the reader failed to reset would show up in the
  // next record's text.
  QsoFields qso{};
  while (reader.next(qso)) {
    read.records.push_back(show(qso));
    // Stops a reader that hands over records without moving on; the check after the loop then
    // fails if it still gives one.
    if (read.records.size() > log.size()) break;  // never: one per byte
  }
  // Asking again after the end must give false again. EXPECT is used because ASSERT returns
  // without a value, which doesn't compile in a function that returns ReadLog.
  EXPECT_FALSE(reader.next(qso)) << "a record after the end";
  read.sawRecordsStart = reader.sawRecordsStart();
  return read;
}

// Reads `log` whole, and in reads and blocks so small that every specifier
// straddles two of them: the records must be the same. The reader takes a
// tag and its value at once only where the block has some bytes to spare:
// followed by blanks, the same log is read that way too.
std::vector<std::string> records(std::string_view log, Show show = shown) {
  const ReadLog whole = readAll(log, std::size_t(-1), 1 << 17, show);
  // A value whose stated length runs past the end takes these blanks in as well. Its last word
  // stays the same, so an SRX_STRING of length 100 holding only "59 OH" must still give OH.
  const std::string spared = std::string(log) + std::string(300, ' ');
  const ReadLog wholeSpared = readAll(spared, std::size_t(-1), 1 << 17, show);
  EXPECT_EQ(wholeSpared.records, whole.records) << "blanks after: " << log;
  // Blocks of 4, 5 and 7 bytes are shorter than the 8 bytes of a BAND:3 tag, so such a tag can't
  // lie in one block. Reads of one byte into a large block test the other limit alone.
  const struct {
    std::size_t chunk;
    std::size_t blockSize;
  } kSplits[] = {{1, 1 << 17}, {1, 4}, {3, 7}, {std::size_t(-1), 5}};
  for (const auto& split : kSplits) {
    const ReadLog pieces = readAll(log, split.chunk, split.blockSize, show);
    EXPECT_EQ(pieces.records, whole.records)
        << "reads of " << split.chunk << ", blocks of " << split.blockSize
        << ": " << log;
    // The flag must not depend on the split either: a tag cut by a block's end still marks the
    // start of the records.
    EXPECT_EQ(pieces.sawRecordsStart, whole.sawRecordsStart) << log;
  }
  return whole.records;
}

using Records = std::vector<std::string>;

const std::string kRecord =
    "<CALL:4>K3LR <QSO_DATE:8>20230305 <TIME_ON:4>1305 <BAND:3>15m "
    "<FREQ:6>21.200 <MODE:2>PH <SRX_STRING:5>59 PA <EOR>";
// 15m is band 4, characters 7 and 8 of 20230305 give day 5, 1305 gives hour 13 and PA is state 10.
const std::string kShown = "4/5/13/10";

// A log opens with a header unless its first text, after blanks or a leading byte order mark, is a
// tag the reader knows. The header lasts to EOH, and without one it swallows all the records.
TEST(AdifReader, SplitsTheLogIntoRecords) {
  struct Case {
    const char* what;
    std::string log;
    Records expected;
  };
  // The case with a NUL passes its length, as a string made from the bare literal would end at the
  // NUL: 12 bytes for the COMMENT tag, 14 for its value and 16 for BAND and EOR make 42. The tags
  // within those 14 bytes are data.
  const Case kCases[] = {
      {"a header and one record a line",
       "ADIF export\n<ADIF_VER:5>3.1.4\n<EOH>\n" + kRecord + "\n" + kRecord +
           "\n",
       {kShown, kShown}},
      {"no header", kRecord + kRecord, {kShown, kShown}},
      {"no header after blank lines", "\r\n \t\n" + kRecord, {kShown}},
      {"an empty header", "<EOH>" + kRecord, {kShown}},
      {"a header that opens with a specifier",
       "<ADIF_VER:5>3.1.4 <PROGRAMID:3>abc <EOH>\n" + kRecord,
       {kShown}},
      {"a header holding <EOR>",
       "exported <EOR> here\n<eoh>" + kRecord,
       {kShown}},
      {"names in any case",
       "x<eOh><call:4>K3LR <Qso_Date:8>20230305 <time_on:4>1305 <band:3>15M "
       "<srx_string:5>59 PA <eor>",
       {kShown}},
      {"a record over several lines",
       "x<EOH>\n<BAND:3>15m\n<QSO_DATE:8>20230305\n\n<TIME_ON:4>1305\n"
       "<SRX_STRING:5>59 PA\n<EOR>\n",
       {kShown}},
      {"a data type and leading zeros in the length",
       "<QSO_DATE:8:D>20230305<TIME_ON:0004:t>1305<BAND:03>15m"
       "<SRX_STRING:00000000000000000000005>59 PA<EOR>",
       {kShown}},
      {"comments, stray '<' and unknown tags between specifiers",
       "# comment\n<EOH> <BAND:3>15m // the band\n < <QSO_DATE:8>20230305 "
       "<APP_LoTW_EOF> <TIME_ON:4>1305 <BAND 3>20m <:3>20m <BAND:>20m "
       "<BAND:x>20m <BAND:3:>20m <BAND:3:DD>20m <SRX_STRING:5>59 PA<EOR>",
       {kShown}},
      {"data holding tags and NUL bytes is taken by its length",
       std::string("<COMMENT:14><EOR>\0<BAND:3><BAND:3>15m<EOR>", 42),
       {"4/-1/-1/-1"}},
      {"a last record without <EOR>",
       kRecord + "<BAND:3>20m",
       {kShown, "3/-1/-1/-1"}},
      {"a length past the end gives what is there",
       "<BAND:3>20m<SRX_STRING:100>59 OH",
       {"3/-1/-1/37"}},
      {"a length of twenty digits",
       "<BAND:3>20m<SRX_STRING:99999999999999999999>59 OH",
       {"3/-1/-1/37"}},
      {"a length with a letter is text",
       "<BAND:3>20m<SRX_STRING:5x>59 OH<EOR>",
       {"3/-1/-1/-1"}},
      {"an empty record is none",
       kRecord + "<EOR> <EOR>" + kRecord,
       {kShown, kShown}},
      {"text after the last record is none",
       kRecord + "\r\n  trailer\r\n",
       {kShown}},
      {"a record of one empty field", "<CALL:0><EOR>", {"10/-1/-1/-1"}},
      {"an <EOH> drops the fields before it",
       kRecord + "<BAND:3>20m <ADIF_VER:5>3.1.4 <EOH>" + kRecord,
       {kShown, kShown}},
      {"a byte order mark", "\xEF\xBB\xBF" + kRecord, {kShown}},
      {"a header without <EOH> holds everything",
       "ADIF export\n" + kRecord,
       {}},
      {"a first '<' that starts no tag makes a header",
       "<html> " + kRecord + "<eoh>" + kRecord,
       {kShown}},
      {"an unknown tag first makes a header", "<APP_LoTW_EOF>" + kRecord, {}},
      {"a byte order mark elsewhere is text", "\n\xEF\xBB\xBF" + kRecord, {}},
      {"only blanks", " \r\n\t", {}},
      {"nothing", "", {}},
  };
  for (const Case& c : kCases) {
    // Each case is read six times: whole, with blanks after it, and in four splits.
    EXPECT_EQ(records(c.log), c.expected) << c.what;
  }
}

// The flag turns true at a known first tag, or else at an EOH outside any value. After COMMENT:5
// the next five bytes are the value, so the EOH they spell doesn't count.
TEST(AdifReader, SeesTheRecordsStartAtTheFirstTagOrAtEoh) {
  struct Case {
    std::string log;
    bool expected;
  };
  const Case kCases[] = {
      {"<CALL:4>K3LR", true},
      {"  \r\n<eor>", true},
      {"<EOH>", true},
      {"\xEF\xBB\xBF<BAND:3>20m", true},
      {"Exported\n<ADIF_VER:5>3.1.4\n<eoh>\n", true},
      {"<html><eoh>", true},
      {"<CALL:4", false},  // the first tag is cut short
      {"<html>", false},
      {"<ADIF>", false},
      {"START-OF-LOG: 3.0\nQSO: 14025 CW 2024-02-17 0002 8P9ZZ\n", false},
      {"x <COMMENT:5><EOH>", false},  // only in a value
      {"", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(readAll(c.log).sawRecordsStart, c.expected) << c.log;
  }
}

// BAND beats FREQ in either order, the first of two fields of one name counts even when it names
// nothing, and the exchange falls back from SRX_STRING to STATE to VE_PROV.
TEST(AdifReader, TakesBandDayHourAndExchangeByTheirRules) {
  struct Case {
    std::string fields;
    std::string expected;  // band/day/hour/state
  };
  // In 2024-02-17 characters 7 and 8 are "2-", so there is no day, while 2024021 has a lone 1
  // there and gives day 1. FREQ 14.350000001 lies just past the edge 14.350 and falls to band 10;
  // 2.0000000 is still on its edge and stays in band 0.
  const Case kCases[] = {
      // BAND, any case, trimmed; other band names collect in band 10.
      {"<BAND:4>160m", "0/-1/-1/-1"},
      {"<BAND:3>80M", "1/-1/-1/-1"},
      {"<BAND:5> 40m ", "2/-1/-1/-1"},
      {"<BAND:3>20m", "3/-1/-1/-1"},
      {"<BAND:3>15m", "4/-1/-1/-1"},
      {"<BAND:3>10m", "5/-1/-1/-1"},
      {"<BAND:2>6m", "6/-1/-1/-1"},
      {"<BAND:2>2M", "7/-1/-1/-1"},
      {"<BAND:4>70CM", "8/-1/-1/-1"},
      {"<BAND:4>23cm", "9/-1/-1/-1"},
      {"<BAND:3>60m<FREQ:5>14.02", "11/-1/-1/-1"},
      {"<BAND:3>30m", "12/-1/-1/-1"},
      {"<BAND:3>17m", "13/-1/-1/-1"},
      {"<BAND:3>12m", "14/-1/-1/-1"},
      {"<BAND:6>1.25cm", "10/-1/-1/-1"},
      {"<BAND:5>submm", "10/-1/-1/-1"},
      {"<BAND:3>20m<FREQ:3>7.0", "3/-1/-1/-1"},  // BAND wins
      {"<FREQ:3>7.0<BAND:3>20m", "3/-1/-1/-1"},
      // FREQ in MHz when BAND is absent, empty or no band name.
      {"<FREQ:6>14.025", "3/-1/-1/-1"},
      {"<BAND:0><FREQ:6>14.025", "3/-1/-1/-1"},
      {"<BAND:4>20 m<FREQ:5>7.025", "2/-1/-1/-1"},
      {"<BAND:9>20m-ish  <FREQ:5>7.025", "2/-1/-1/-1"},
      {"<BAND:3>13m<FREQ:5>7.025", "2/-1/-1/-1"},  // two digits, no band
      {"<BAND:3>40x<FREQ:6>14.025", "3/-1/-1/-1"},
      {"<FREQ:3>1.8", "0/-1/-1/-1"},
      {"<FREQ:9>2.0000000", "0/-1/-1/-1"},
      {"<FREQ:10>2.00000001", "10/-1/-1/-1"},
      {"<FREQ:8>1.799999", "10/-1/-1/-1"},
      {"<FREQ:3>3.5", "1/-1/-1/-1"},
      {"<FREQ:1>4", "1/-1/-1/-1"},
      {"<FREQ:6>4.0001", "10/-1/-1/-1"},
      {"<FREQ:5> 7.3 ", "2/-1/-1/-1"},
      {"<FREQ:5>14.35", "3/-1/-1/-1"},
      {"<FREQ:12>14.350000001", "10/-1/-1/-1"},
      {"<FREQ:5>21.45", "4/-1/-1/-1"},
      {"<FREQ:7>028.000", "5/-1/-1/-1"},
      {"<FREQ:4>29.7", "5/-1/-1/-1"},
      {"<FREQ:2>50", "6/-1/-1/-1"},
      {"<FREQ:2>54", "6/-1/-1/-1"},
      {"<FREQ:7>146.655", "7/-1/-1/-1"},
      {"<FREQ:5>432.1", "8/-1/-1/-1"},
      {"<FREQ:4>1296", "9/-1/-1/-1"},
      {"<FREQ:5>10368", "10/-1/-1/-1"},
      {"<FREQ:5>5.357", "11/-1/-1/-1"},
      {"<FREQ:4>.025", "10/-1/-1/-1"},
      {"<FREQ:6>14,025", "10/-1/-1/-1"},
      {"<FREQ:7>14.0.25", "10/-1/-1/-1"},
      {"<FREQ:7>-14.025", "10/-1/-1/-1"},
      {"<FREQ:7>14 .025", "10/-1/-1/-1"},
      {"<FREQ:1>.", "10/-1/-1/-1"},
      {"<FREQ:30>999999999999999999999999999999", "10/-1/-1/-1"},
      {"", "10/-1/-1/-1"},
      // Day: characters 7-8 of QSO_DATE; hour: 1-2 of TIME_ON.
      {"<QSO_DATE:8>20240217<TIME_ON:4>0930", "10/17/9/-1"},
      {"<QSO_DATE:10> 20240217 <TIME_ON:6>235959", "10/17/23/-1"},
      {"<QSO_DATE:7>2024021<TIME_ON:1>5", "10/1/5/-1"},
      {"<QSO_DATE:10>2024-02-17<TIME_ON:5>09:30", "10/-1/9/-1"},
      {"<QSO_DATE:0><TIME_ON:2>xx", "10/-1/-1/-1"},
      {"<QSO_DATE:8>20240217<QSO_DATE:8>20240218", "10/17/-1/-1"},  // first
      {"<BAND:3>20m<BAND:3>40m<FREQ:5>7.025", "3/-1/-1/-1"},
      {"<BAND:3>xyz<FREQ:5>7.025<BAND:3>20m", "2/-1/-1/-1"},
      // Exchange: the last word of SRX_STRING when it is a code.
      {"<SRX_STRING:5>59 PA", "10/-1/-1/10"},
      {"<SRX_STRING:11>599  100 ON", "10/-1/-1/58"},
      {"<SRX_STRING:6>5NN CA", "10/-1/-1/27"},
      {"<SRX_STRING:9>59\tPEI \r\n", "10/-1/-1/54"},
      {"<SRX_STRING:2>MA", "10/-1/-1/2"},
      {"<SRX_STRING:5>PA 59", "10/-1/-1/-1/59"},
      {"<SRX_STRING:7>59 PENN", "10/-1/-1/-1/PENN"},
      {"<SRX_STRING:0>", "10/-1/-1/-1"},
      // Otherwise STATE, when DXCC is absent or a W/VE entity.
      {"<SRX_STRING:5>59 XX<STATE:2>OH", "10/-1/-1/37"},
      {"<STATE:2>OH<DXCC:3>291", "10/-1/-1/37"},
      {"<STATE:2>OH<DXCC:4>0291", "10/-1/-1/37"},
      {"<STATE:2>OH<DXCC:0>", "10/-1/-1/37"},
      {"<STATE:2>AK<DXCC:1>6", "10/-1/-1/50"},
      {"<STATE:2>HI<DXCC:3>110", "10/-1/-1/51"},
      {"<STATE:2>QC<DXCC:1>1", "10/-1/-1/57"},
      {"<STATE:4> WA <DXCC:3>150", "10/-1/-1/-1/WA"},  // Western Australia
      {"<STATE:2>WA", "10/-1/-1/34"},
      {"<STATE:2>WA<DXCC:5>291.5", "10/-1/-1/-1/WA"},
      {"<STATE:2>WA<DXCC:3>USA", "10/-1/-1/-1/WA"},
      {"<SRX_STRING:6>599 MA<STATE:2>WA<DXCC:3>150", "10/-1/-1/2"},
      {"<STATE:4>OHIO", "10/-1/-1/-1/OHIO"},
      {"<STATE:2>XX<VE_PROV:2>ON", "10/-1/-1/-1/XX"},
      {"<STATE:2>PE", "10/-1/-1/54"},
      // VE_PROV when STATE is absent.
      {"<VE_PROV:2>ON", "10/-1/-1/58"},
      {"<STATE:1> <VE_PROV:3>NB ", "10/-1/-1/52"},
      {"<VE_PROV:3>BCX", "10/-1/-1/-1/BCX"},
      // The text of an exchange that names no state: SRX_STRING's last word,
      // else STATE, else VE_PROV, whatever their order; kept to 9
      // characters.
      {"<VE_PROV:2>ZZ<STATE:2>YY<SRX_STRING:6>599 KW", "10/-1/-1/-1/KW"},
      {"<SRX_STRING:3>   <VE_PROV:2>ZZ<STATE:3> YY", "10/-1/-1/-1/YY"},
      {"<SRX_STRING:15>599 ABCDEFGHIJK", "10/-1/-1/-1/ABCDEFGHI"},
      {"<STATE:11>ABCDEFGHIJK", "10/-1/-1/-1/ABCDEFGHI"},
      // Fields of other names are skipped, however alike.
      {"<MY_STATE:2>WI<STATE_X:2>OH<BAND_RX:3>20m<FREQ_RX:6>14.025",
       "10/-1/-1/-1"},
  };
  for (const Case& c : kCases) {
    // The CALL in front makes a record even of the row with no fields. It is also a known first
    // tag, so a row that starts with an unknown one, such as MY_STATE, is not taken for a header.
    EXPECT_EQ(records("<CALL:3>W1A" + c.fields + "<EOR>"), Records{c.expected})
        << c.fields;
  }
}

TEST(AdifReader, HandsOverTheWorkedCallTrimmed) {
  struct Case {
    std::string fields;
    std::string call;  // in brackets
  };
  // A call of 13 characters comes whole and one of 19 is cut to its first 14, so a call that is
  // too long can't pass for a shorter one that matches.
  const Case kCases[] = {
      {"<CALL:4>K3LR", "[K3LR]"},
      {"<call:9>\tve3/k1a ", "[ve3/k1a]"},
      {"<CALL:13>K1ABCDEFGHIJK", "[K1ABCDEFGHIJK]"},
      // Kept to one character more than any call that is looked up.
      {"<CALL:19>K1ABCDEFGHIJKLMNOPQ", "[K1ABCDEFGHIJKL]"},
      {"<CALL:4>K3LR<CALL:4>W1AW", "[K3LR]"},  // the first counts
      {"<CALL:0>", "[]"},
      {"<BAND:3>20m", "[]"},
      {"<STATION_CALLSIGN:4>W1AW<CALLSIGN:4>K3LR", "[]"},
  };
  for (const Case& c : kCases) {
    // The second record proves that a call, or its absence, doesn't carry over. The parentheses
    // around the expected list keep the macro from splitting it at its comma.
    EXPECT_EQ(records(c.fields + "<EOR><CALL:4>N2IC<EOR>", shownCall),
              (Records{c.call, "[N2IC]"}))
        << c.fields;
  }
}

TEST(AdifReader, KeepsAFewBytesOfAHugeValue) {
  // The values' heads decide: a long value is no code, band or date.
  const std::string huge(1 << 20, 'x');
  // Each length counts the huge text plus the few bytes that matter: 2 for OH, 3 for 20m or for a
  // blank and MA, 8 for the date. Were it too long, the value would swallow the start of the next
  // tag.
  const std::string log =
      "<STATE:" + std::to_string(huge.size() + 2) + ">OH" + huge +
      "<BAND:" + std::to_string(huge.size() + 3) + ">20m" + huge +
      "<SRX_STRING:" + std::to_string(huge.size() + 3) + ">" + huge + " MA" +
      "<QSO_DATE:" + std::to_string(huge.size() + 8) + ">20240217" + huge +
      "<EOR>";
  // OH and 20m run on into the huge text, so they name no state and no band. The day lies within
  // the first 8 characters of the date and gives 17, and MA, the last word of the exchange, gives
  // state 2.
  EXPECT_EQ(readAll(log, 4096, 1000).records, Records{"10/17/-1/2"});
}

}  // namespace
}  // namespace vwv
