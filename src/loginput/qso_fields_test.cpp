/*
 * Decodes single QSO lines of the Cabrillo and Vexo layouts and checks the values that come out,
 * without a reader or a whole log. The helper decodeQsoLine picks the decoder by layout: Cabrillo
 * lines are decoded from their text alone, others through a ColumnLayout that buildLayout makes
 * from the kind and a signature line. The tests cover the counted values first, then the exchange
 * and the worked call, and last what the signature and the layout may and may not change.
 */
#include "loginput/qso_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "loginput/cabrillo_line.h"
#include "loginput/column_layout.h"
#include "loginput/column_line.h"

namespace vwv {
namespace {

// Decodes a QSO line of `kind` as its reader does.
QsoFields decodeQsoLine(LogKind kind, const ColumnLayout& layout,
                        std::string_view line) {
  // The layout goes unused for Cabrillo, so a change to buildLayout cannot alter the Cabrillo
  // results here.
  return kind == LogKind::kCabrillo ? decodeCabrilloLine(line)
                                    : decodeColumnLine(kind, layout, line);
}

// Checks each decoded field of `f` against `expected`.
void expectFields(const QsoFields& f, const QsoFields& expected,
                  const std::string& where) {
  // The fields are compared one by one because the cases give just these four; comparing whole
  // QsoFields would also hold the exchange, call and mode to their empty defaults.
  EXPECT_EQ(f.band, expected.band) << where;
  EXPECT_EQ(f.day, expected.day) << where;
  EXPECT_EQ(f.hour, expected.hour) << where;
  EXPECT_EQ(f.state, expected.state) << where;
}

TEST(DecodeQsoLine, ReadsCabrilloLinesOnAndOffTheTemplate) {
  struct Case {
    std::string_view line;
    QsoFields expected;
  };
  // The expected values stand in the order band, day, hour, state. Thus {3, 17, 0, 1} is 14025 on
  // the 17th in hour 0 with CT. Band 10 is the result both for 144 and for a line with no
  // frequency at all, and -1 marks a day, hour or state that was not found. The hour is not held
  // to a clock's range: 930 without its leading zero gives 93.
  static const Case kCases[] = {
      // On the template: the columns, even where the fields would differ.
      {"QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV       "
       "  599 CT     0",
       {3, 17, 0, 1}},
      {"QSO:  7030 CW 2024-02-18 2359 8P9ZZ         599 100    K2ZBT       "
       "  599 NY     0 X",
       {2, 18, 23, 7}},
      {"QSO: 14025 CW 2024-02-17 0930 8P9ZZ         599 100    VE1XX       "
       "  599 NL",
       {3, 17, 9, 55}},
      // In lower case: the same.
      {"qso: 14025 cw 2024-02-17 0002 8p9zz         599 100    w1xqv       "
       "  599 ct     0",
       {3, 17, 0, 1}},
      // Off the template: the fields.
      {"QSO: 7025 CW 2024-02-17 0930 8P5A 599 1000 W1AW 599 CT", {2, 17, 9, 1}},
      {"QSO: 1830 CW 2024-02-18 2301 8P5A 599 1000 VY1AA 599 YT",
       {0, 18, 23, 64}},
      {"QSO: 21200 PH 2023-03-05 1305 3V8SS  59  100 K3LR   59   PA ",
       {4, 5, 13, 10}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 0",
       {5, 14, 0, 58}},
      {"QSO: 144 FM 2024-02-17 0930 8P5A 59 1000 W1AW 59 CT", {10, 17, 9, 1}},
      {"QSO: 144100 FM 2024-02-17 0930 8P5A 59 1000 W1AW 59 CT",
       {10, 17, 9, 1}},
      {"QSO: 14025 CW 2024-02-17 0930 8P5A 599 1000 W1AW 599 ct",
       {3, 17, 9, 1}},
      // Two blanks between fields, with a blank in column 73 and none in 74
      // by chance: the date is off its columns, so it is off the template.
      {"QSO:  14025  CW  2024-02-17  0930  8P5A  599  1000  W1AW        599  "
       "CT  0",
       {3, 17, 9, 1}},
      {"QSO: 14025 CW 24-2-17 930 8P5A 599 1000 W1AW 599 CT",
       {3, -1, 93, 1}},  // day and hour by the integer rules
      {"QSO: 14025 CW", {3, -1, -1, -1}},
      {"QSO:", {10, -1, -1, -1}},
  };
  const ColumnLayout layout = *buildLayout(LogKind::kCabrillo, "");
  for (const Case& c : kCases) {
    expectFields(decodeQsoLine(LogKind::kCabrillo, layout, c.line), c.expected,
                 "line '" + std::string(c.line) + "'");
  }
}

// QsoFields promises the exchange just where it names no state, so the cases use texts such as kw,
// 0014 and WCFL; a line with CT may leave it empty. The lower-case kw must come back unchanged,
// although states are matched in any case.
TEST(DecodeQsoLine, HandsOverTheExchangeTrimmedAsTheLogWritesIt) {
  struct Case {
    LogKind kind;
    std::string_view line;
    std::string_view exch;
  };
  static const Case kCases[] = {
      {LogKind::kCabrillo,
       "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV       "
       "  599 kw     0",
       "kw"},
      {LogKind::kCabrillo,
       "QSO: 7025 CW 2024-02-17 0930 K1AA 599 0001 HG3A 599 0014 1", "0014"},
      {LogKind::kCabrillo, "QSO: 7025 CW 2024-02-17 0930 K1AA 599 MA SP3VT 5NN",
       "5NN"},
      {LogKind::kCabrillo,
       "QSO: 7025 CW 2024-02-17 0930 K1AA 1 A 61 STX K8LX 2 M 64 WCFL", "WCFL"},
      {LogKind::kCabrillo, "QSO: 14025 CW", ""},
      {LogKind::kVexo,
       "2024-03-02 00:01 K1ZVQ        59          59  KW      *     *     14  "
       " SSB ",
       "KW"},
  };
  for (const Case& c : kCases) {
    // Decoding and comparing are one expression, so what buildLayout returned still exists while
    // the view is compared.
    EXPECT_EQ(decodeQsoLine(c.kind, *buildLayout(c.kind, ""), c.line).exch,
              c.exch)
        << c.line;
  }
}

// On the Cabrillo template the call is whatever its ten columns hold: VE3/K1ABCDE, with 11
// characters, loses its last letter, and even 599 is taken. Off the template a field must look
// like a call, so 5NN and 100W yield nothing. A Vexo line of 16 characters ends before column 18
// and has no call.
TEST(DecodeQsoLine, HandsOverTheWorkedCallTrimmed) {
  struct Case {
    LogKind kind;
    std::string_view line;
    std::string_view call;
  };
  static const Case kCases[] = {
      // On the template: columns 56 to 65, whatever they hold.
      {LogKind::kCabrillo,
       "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV       "
       "  599 CT     0",
       "W1XQV"},
      {LogKind::kCabrillo,
       "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    VE3/K1ABCDE "
       "  599 CT     0",
       "VE3/K1ABCD"},
      {LogKind::kCabrillo,
       "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    599         "
       "  599 CT     0",
       "599"},
      // By the fields: the first after the sender's call with a call's form.
      {LogKind::kCabrillo,
       "QSO: 7025 CW 2024-02-17 0930 K1AA 1 A 61 STX K8LX 2 M 64 WCFL", "K8LX"},
      {LogKind::kCabrillo, "QSO: 7025 CW 2024-02-17 0930 K1AA 599 5NN 100W",
       ""},
      // The text export: columns 18 to 27.
      {LogKind::kVexo,
       "2024-03-02 00:01 K1ZVQ        59          59  KW      *     *     14  "
       " SSB ",
       "K1ZVQ"},
      {LogKind::kVexo, "2024-03-02 00:01  kl7/w1abc  59", "kl7/w1abc"},
      {LogKind::kVexo, "2024-03-02 00:01", ""},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(decodeQsoLine(c.kind, *buildLayout(c.kind, ""), c.line).call,
              c.call)
        << c.line;
  }
}

// These layouts have fixed columns, so the text of the signature line must not shift them.
TEST(DecodeQsoLine, ReadsFixedLayoutsWhateverTheSignature) {
  struct Case {
    LogKind kind;
    std::string_view line;
    QsoFields expected;
  };
  static const Case kCases[] = {
      {LogKind::kVexo,
       "2024-03-02 00:01 K1ZVQ        59          59  NH      *     *     14  "
       " SSB ",
       {3, 2, 0, 4}},
      {LogKind::kVexo,
       "2024-03-03 23:59 VE1ZZA       59          59  NB      *     *     7   "
       " SSB ",
       {2, 3, 23, 52}},
      {LogKind::kCabrillo,
       "QSO:  3525 CW 2024-02-18 2359 8P9ZZ         599 100    K2ZBT       "
       "  599 NY     0",
       {1, 18, 23, 7}},
  };
  for (const Case& c : kCases) {
    // Each line is tried with no signature, with its own and with those of other layouts.
    for (const std::string_view signature :
         {"", "START-OF-LOG: 3.0", "vExo for Windows ", "mon day time MHz"}) {
      expectFields(
          decodeQsoLine(c.kind, *buildLayout(c.kind, signature), c.line),
          c.expected, std::string(c.line) + " / " + std::string(signature));
    }
  }
}

// The same line decoded as Cabrillo gives band 2 and state 1 in the first test. As a Vexo line it
// must give neither, which shows that there is no fallback to splitting it into fields.
TEST(DecodeQsoLine, ReadsOtherKindsByTheirColumnsOnly) {
  const ColumnLayout vexo = *buildLayout(LogKind::kVexo, "");
  const QsoFields f =
      decodeQsoLine(LogKind::kVexo, vexo,
                    "QSO: 7025 CW 2024-02-17 0930 8P5A 599 1000 W1AW 599 CT");
  EXPECT_EQ(f.band, kOtherBand);
  EXPECT_EQ(f.state, -1);
}

}  // namespace
}  // namespace vwv
