#include "loginput/cabrillo_line.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

namespace vwv {
namespace {

// A line on the template: the received exchange "CT" starts in column 74.
constexpr std::string_view kTemplateLine =
    "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV         599 "
    "CT     0";

// kTemplateLine with the character at 1-based `column` replaced by `c`.
std::string withColumn(std::size_t column, char c) {
  std::string line(kTemplateLine);
  line[column - 1] = c;
  return line;
}

TEST(IsCabrilloQsoLine, NeedsTheTagAtTheStartInAnyCase) {
  for (const char* line : {"qso: 14025", "QSO:", "QsO: x"})
    EXPECT_TRUE(isCabrilloQsoLine(line)) << line;
  for (const char* line : {"QSO", "QSO;", " QSO:", "X-QSO: 14025", ""})
    EXPECT_FALSE(isCabrilloQsoLine(line)) << line;
}

TEST(IsOnCabrilloTemplate, NeedsBlanksAroundTheDateAndBeforeTheExchange) {
  struct Case {
    const char* what;
    std::string line;
    bool expected;
  };
  std::string shifted(kTemplateLine);
  shifted.insert(60, " ");  // the exchange moves to column 75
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
  static const Case kCases[] = {
      {"QSO: 28051 CW 2024-02-17 0000 8P5A 599 1000 W8MJ 599 MI",
       {"28051", "2024-02-17", "0000", "MI", "W8MJ"}},
      {"QSO: 21200 PH 2023-03-05 1305 3V8SS  59  100 K3LR   59   PA ",
       {"21200", "2023-03-05", "1305", "PA",
        "K3LR"}},  // padded, trailing blank
      {"qso:\t7025\tCW\t2024-02-17\t0930\tX 599 1 K1AA 599\tNH\t",
       {"7025", "2024-02-17", "0930", "NH", "K1AA"}},  // TABs
      {"QSO:14025 CW 2024-02-17 0930 X 599 1 K1AA 599 NH",
       {"14025", "2024-02-17", "0930", "NH",
        "K1AA"}},  // no blank after the tag
      // A lone "0" or "1" after eleven fields is the transmitter.
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 0",
       {"28027", "2024-12-14", "0000", "ON", "VA3TNM"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 1 ",
       {"28027", "2024-12-14", "0000", "ON", "VA3TNM"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 44 1",
       {"28027", "2024-12-14", "0000", "44", "VA3TNM"}},  // a serial number
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 2",
       {"28027", "2024-12-14", "0000", "2", "VA3TNM"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 ON 00",
       {"28027", "2024-12-14", "0000", "00", "VA3TNM"}},
      {"QSO: 28027 CW 2024-12-14 0000 HK3RD 599 1 VA3TNM 599 1",
       {"28027", "2024-12-14", "0000", "1", "VA3TNM"}},  // no transmitter
      // Other widths of the mode, date and time than the usual ones.
      {"QSO: 14080 RTTY 2024-02-17 0930 X 599 1 K1AA 599 NH 0",
       {"14080", "2024-02-17", "0930", "NH", "K1AA"}},
      {"QSO: 14080 RY 24-2-17 930 X 599 1 K1AA 599 NH 0",
       {"14080", "24-2-17", "930", "NH", "K1AA"}},
      // Lines of 64 characters and more.
      {"QSO: 21200 PH 2023-03-05 1305 3V8SS      59   100 K3LR       59   "
       "PA     0",
       {"21200", "2023-03-05", "1305", "PA", "K3LR"}},
      {"QSO:  7030 CW 2024-02-18 2359 8P9ZZ         599 100    K2ZBTXYZ    "
       "  599 NY     0",  // the exchange one column late: off the template
       {"7030", "2024-02-18", "2359", "NY", "K2ZBTXYZ"}},
      // The worked call: the first field after the sender's call that has
      // the form of one, past a sent exchange of any length.
      {"QSO: 14035 CW 2024-11-02 2100 K5NZ 1 A 57 STX W1AW 2 B 70 CT",
       {"14035", "2024-11-02", "2100", "CT", "W1AW"}},
      {"QSO: 7016 CW 2025-02-15 0000 K5ZD 599 MA SP3VT 599 100",
       {"7016", "2025-02-15", "0000", "100", "SP3VT"}},
      {"QSO: 7016 CW 2025-02-15 0000 K5ZD 599 MA 4U1ITU 599 100",
       {"7016", "2025-02-15", "0000", "100", "4U1ITU"}},
      {"QSO: 7016 CW 2025-02-15 0000 K5ZD 599 5 VE3/k1abc 599 05",
       {"7016", "2025-02-15", "0000", "05", "VE3/k1abc"}},
      {"QSO: 7016 CW 2025-02-15 0000 K5ZD 599 5NN 100W 599 05",
       {"7016", "2025-02-15", "0000", "05", ""}},  // no field has the form
      {"QSO: 7016 CW 2025-02-15 0000 K5ZD",
       {"7016", "2025-02-15", "0000", "K5ZD", ""}},
      // Missing fields are empty; the time is never the exchange.
      {"QSO: 14025 CW 2024-02-17 0930 MA",
       {"14025", "2024-02-17", "0930", "MA", ""}},
      {"QSO: 14025 CW 2024-02-17 0930",
       {"14025", "2024-02-17", "0930", "", ""}},
      {"QSO: 14025 CW", {"14025", "", "", "", ""}},
      {"QSO: 14025 CW 2024-02-17", {"14025", "2024-02-17", "", "", ""}},
      {"QSO:   ", {"", "", "", "", ""}},
      {"QSO:", {"", "", "", "", ""}},
      {"", {"", "", "", "", ""}},
  };
  for (const Case& c : kCases) {
    const CabrilloFields f = splitCabrilloFields(c.line);
    EXPECT_EQ(f.frequency, c.expected.frequency) << "line '" << c.line << "'";
    EXPECT_EQ(f.date, c.expected.date) << "line '" << c.line << "'";
    EXPECT_EQ(f.time, c.expected.time) << "line '" << c.line << "'";
    EXPECT_EQ(f.exch, c.expected.exch) << "line '" << c.line << "'";
    EXPECT_EQ(f.call, c.expected.call) << "line '" << c.line << "'";
  }
}

// The same fields at the same places of `line` and of `padded`, which is
// `line` with blanks after it.
void expectSameFields(std::string_view line, const CabrilloFields& got,
                      std::string_view padded, const CabrilloFields& expected) {
  const auto place = [](std::string_view text, std::string_view field) {
    return field.empty() ? -1 : field.data() - text.data();
  };
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {got.frequency, expected.frequency},
      {got.date, expected.date},
      {got.time, expected.time},
      {got.exch, expected.exch},
      {got.call, expected.call}};
  for (const auto& [a, b] : pairs) {
    EXPECT_EQ(a, b) << "line '" << line << "'";
    EXPECT_EQ(place(line, a), place(padded, b)) << "line '" << line << "'";
  }
}

TEST(SplitCabrilloFields, IgnoresBlanksAfterTheLineAtEveryLength) {
  // Fields of many widths and blanks of every kind between them, cut at
  // every length: blanks after a line change no field.
  const std::string_view kFields[] = {"14025", "CW",  "2024-02-17", "0930",
                                      "8P5A",  "599", "1000",       "W1AW",
                                      "599",   "CT",  "0"};
  const std::string_view kBlanks[] = {" ", "  ", "\t", " \t ", "      "};
  for (std::size_t variant = 0; variant < 200; ++variant) {
    std::string line = variant % 3 == 0 ? "QSO:" : "QSO: ";
    for (std::size_t f = 0; f < std::size(kFields); ++f) {
      line += kFields[f];
      line +=
          kBlanks[(variant * 7 + f * (variant % 5 + 1)) % std::size(kBlanks)];
    }
    for (std::size_t size = 0; size <= line.size(); ++size) {
      const std::string_view cut = std::string_view(line).substr(0, size);
      const std::string padded = std::string(cut) + std::string(64, ' ');
      expectSameFields(cut, splitCabrilloFields(cut), padded,
                       splitCabrilloFields(padded));
    }
  }
}

TEST(SplitCabrilloFields, GivesViewsIntoTheLine) {
  const std::string line = "QSO: 7025 CW 2024-02-17 0930 X 599 1 K1AA 599 NH";
  const CabrilloFields f = splitCabrilloFields(line);
  EXPECT_EQ(f.frequency.data(), line.data() + 5);
  EXPECT_EQ(f.exch.data(), line.data() + line.size() - 2);
}

}  // namespace
}  // namespace vwv
