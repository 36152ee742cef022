/*
 * Checks the two ways of reading a Cabrillo QSO line: whether it sits on the 80-column template,
 * and how it splits into fields at its blanks. Two tests walk tables of cases with EXPECT checks,
 * so a failing row doesn't stop the later ones. Most template rows alter one well-formed line at a
 * single column, which ties the result to that column. The last test compares addresses rather
 * than text.
 */
#include "loginput/cabrillo_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace vwv {
namespace {

// A line on the template: the received exchange "CT" starts in column 74.
constexpr std::string_view kTemplateLine =
    "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV         599 "
    "CT     0";

// kTemplateLine with the character at 1-based `column` replaced by `c`.
std::string withColumn(std::size_t column, char c) {
  std::string line(kTemplateLine);
  // Columns count from 1 and indexes from 0: column 74 is index 73, the "C" of "CT". A column of 0
  // would wrap round to a huge index.
  line[column - 1] = c;
  return line;
}

TEST(IsOnCabrilloTemplate, NeedsBlanksAroundTheDateAndBeforeTheExchange) {
  struct Case {
    const char* what;
    // Owns its text, as withColumn returns temporaries that a view would outlive.
    std::string line;
    bool expected;
  };
  std::string shifted(kTemplateLine);
  // Index 60 is the first blank after the received call, so the date keeps its columns; column 73
  // then holds a "9" and column 74 a blank.
  shifted.insert(60, " ");  // the exchange moves to column 75
  // replace() counts from 0, so its 24 is column 25, while withColumn's 14 is column 14 itself.
  const Case kCases[] = {
      {"the template", std::string(kTemplateLine), true},
      {"cut after column 74", std::string(kTemplateLine.substr(0, 74)), true},
      {"TAB in column 73", withColumn(73, '\t'), true},
      {"TABs around the date", withColumn(14, '\t').replace(24, 1, "\t"), true},
      {"cut after column 73", std::string(kTemplateLine.substr(0, 73)), false},
      {"exchange in column 75", shifted, false},
      {"a four-character received report", withColumn(73, '9'), false},
      {"no blank in column 14", withColumn(14, 'W'), false},
      {"no blank in column 25", withColumn(25, '0'), false},
      {"a blank in column 15", withColumn(15, ' '), false},
      {"a TAB in column 20", withColumn(20, '\t'), false},
      {"a TAB in column 24", withColumn(24, '\t'), false},
      // Characters below the blank are no blanks.
      {"a NUL in column 16", withColumn(16, '\0'), true},
      {"a CR in column 24", withColumn(24, '\r'), true},
      {"single blanks",
       "QSO: 28051 CW 2024-02-17 0000 8P5A 599 1000 W8MJ 599 MI", false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(isOnCabrilloTemplate(c.line), c.expected) << c.what;
  }
}

TEST(SplitCabrilloFields, FindsTheFieldsBetweenBlanks) {
  struct Case {
    std::string_view line;
    CabrilloFields expected;
  };
  // Fields count from the frequency on: 28027, CW, date, time, HK3RD, 599, 1, VA3TNM, 599, ON and
  // 0 make eleven, so the 0 is dropped and ON is the exchange. Without ON there are ten, and the
  // final 1 stays the exchange.
  static const Case kCases[] = {
      {"QSO: 28051 CW 2024-02-17 0000 8P5A 599 1000 W8MJ 599 MI",
       {"28051", "2024-02-17", "0000", "MI"}},
      {"QSO: 21200 PH 2023-03-05 1305 3V8SS  59  100 K3LR   59   PA ",
       {"21200", "2023-03-05", "1305", "PA"}},  // padded, trailing blank
      {"qso:\t7025\tCW\t2024-02-17\t0930\tX 599 1 K1AA 599\tNH\t",
       {"7025", "2024-02-17", "0930", "NH"}},  // TABs
      {"QSO:14025 CW 2024-02-17 0930 X 599 1 K1AA 599 NH",
       {"14025", "2024-02-17", "0930", "NH"}},  // no blank after the tag
      // A lone "0" or "1" after eleven fields is the transmitter.
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 0",
       {"28027", "2024-12-14", "0000", "ON"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 1 ",
       {"28027", "2024-12-14", "0000", "ON"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 44 1",
       {"28027", "2024-12-14", "0000", "44"}},  // a serial number received
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 2",
       {"28027", "2024-12-14", "0000", "2"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 00",
       {"28027", "2024-12-14", "0000", "00"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 1",
       {"28027", "2024-12-14", "0000", "1"}},  // ten fields: no transmitter
      // Missing fields are empty; the time is never the exchange.
      {"QSO: 14025 CW 2024-02-17 0930 MA",
       {"14025", "2024-02-17", "0930", "MA"}},
      {"QSO: 14025 CW 2024-02-17 0930", {"14025", "2024-02-17", "0930", ""}},
      {"QSO: 14025 CW", {"14025", "", "", ""}},
      {"QSO:   ", {"", "", "", ""}},
      {"QSO:", {"", "", "", ""}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : kCases) {
    const CabrilloFields f = splitCabrilloFields(c.line);
    // The quotes make trailing blanks and an empty line visible in the message.
    EXPECT_EQ(f.frequency, c.expected.frequency) << "line '" << c.line << "'";
    EXPECT_EQ(f.date, c.expected.date) << "line '" << c.line << "'";
    EXPECT_EQ(f.time, c.expected.time) << "line '" << c.line << "'";
    EXPECT_EQ(f.exch, c.expected.exch) << "line '" << c.line << "'";
  }
}

TEST(SplitCabrilloFields, GivesViewsIntoTheLine) {
  const std::string line = "QSO: 7025 CW 2024-02-17 0930 X 599 1 K1AA 599 NH";
  const CabrilloFields f = splitCabrilloFields(line);
  // Equal text in a copy would fail here: the frequency must start at index 5 of `line` itself,
  // just after "QSO: ".
  EXPECT_EQ(f.frequency.data(), line.data() + 5);
  EXPECT_EQ(f.exch.data(), line.data() + line.size() - 2);
}

}  // namespace
}  // namespace vwv
