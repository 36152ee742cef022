/*
 * Checks the text charts against exact rows of their output. Each test fills a table or tally by
 * hand, lets a chart writer append to a string, splits the result at CR LF and picks rows by fixed
 * index. One line more or less in a chart therefore shifts the indexes of all rows after it, and
 * the blanks in the expected rows count as much as the numbers. The chart writers are called
 * directly, not through renderReport.
 */
#include "report/report_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/area_chart.h"
#include "report/area_time_chart.h"
#include "report/state_chart.h"
#include "tests/crlf_lines.h"

namespace vwv {
namespace {

// The log name is fixed here, and the second title line is checked against it.
std::string stateChart(const BandStateTable& table) {
  std::string out;
  writeStateChart(out, table, "my.log");
  return out;
}

// The State chart's row of `slot`: the rows start after 7 title lines.
std::string stateRow(const BandStateTable& table, StateIndex slot) {
  // Slot 1 is at index 7, hence the 6: slot 9, DE, is found at index 15.
  return crlfLines(stateChart(table))[std::size_t(6 + slot)];
}

// Slot 1 gets 1 QSO on band 2 and 3 on band 3, so CT shows them under 7 and 14 MHz with a total of
// 4. The 64 state rows take indexes 7 to 70, which puts the rule at 71 and the sums at 72.
TEST(StateChart, WritesTitleRowsAndSumRow) {
  BandStateTable table;
  table.add(2, 1, 1);
  table.add(3, 1, 3);
  const std::vector<std::string> out = crlfLines(stateChart(table));
  ASSERT_EQ(out.size(), 75u);
  EXPECT_EQ(out[0], "  Vexo Break Down / W,VE conunter  Ver 0.8");
  EXPECT_EQ(out[1], std::string(29, ' ') + "logfile=my.log");
  EXPECT_EQ(out[3], " W.VE State Chart ");
  EXPECT_EQ(out[5], "MHz   1.9   3.5    7    14    21    28 ");
  EXPECT_EQ(out[6], std::string(46, '-'));
  EXPECT_EQ(out[7], "CT |   -     -     1     3     -     -  |   4");
  EXPECT_EQ(out[70], "YU |   -     -     -     -     -     -  |   0");
  EXPECT_EQ(out[71], std::string(46, '-'));
  EXPECT_EQ(out[72], "Sum|   0     0     1     3     0     0    4");
  EXPECT_EQ(out[73], "");
  EXPECT_EQ(out[74], "");
}

// The totals lie in different states, slots 11, 12, 13 and 15, so the row is right only if it adds
// over all of them: 2 + 5 + 10 + 1 = 18. The 7 QSOs of the unknown slot are on band 3 and must not
// turn its 10 into 17.
TEST(StateChart, SumRowAddsColumnsAndLeavesOutTheUnknownSlot) {
  BandStateTable table;
  const Count totals[kHfBandCount] = {0, 2, 5, 10, 0, 1};
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    if (totals[b]) table.add(b, StateIndex(b + 10), totals[b]);
  }
  table.add(3, kUnknownState, 7);
  EXPECT_EQ(crlfLines(stateChart(table))[72],
            "Sum|   0     2     5    10     0     1    18");
}

TEST(StateChart, EmptyTallyAndWideCounts) {
  const BandStateTable empty;
  EXPECT_EQ(stateRow(empty, 9),
            "DE |   -     -     -     -     -     -  |   0");
  // The sum row prints 0 where a state row prints a hyphen.
  EXPECT_EQ(crlfLines(stateChart(empty))[72],
            "Sum|   0     0     0     0     0     0    0");
  BandStateTable wide;
  wide.add(0, 27, 12345);
  wide.add(1, 27, 1);
  // Four digits are the least width of a cell, not the greatest: 12345 takes five places and moves
  // the rest of its row one to the right, and no digit is lost.
  EXPECT_EQ(stateRow(wide, 27),
            "CA |12345     1     -     -     -     -  |12346");
}

// Slots 1 and 6 both belong to W1, so their 1 and 2 QSOs on 3.5 MHz become 3. Slots 50 to 52 check
// that the printing order is not the slot order: NB counts for VE, which comes before KL7 for AK
// and KH6 for HI.
TEST(AreaChart, GroupsSlotsIntoCallAreasInPrintOrder) {
  BandStateTable table;
  table.add(3, 52, 1);  // NB
  table.add(5, 50, 2);  // AK
  table.add(0, 51, 1);  // HI
  table.add(1, 1, 1);
  table.add(1, 6, 2);
  std::string out;
  writeAreaChart(out, table, " W.VE Area Chart ");
  const std::vector<std::string> rows = crlfLines(out);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0], " W.VE Area Chart ");
  EXPECT_EQ(rows[2], "MHz   1.9   3.5    7    14    21    28 ");
  EXPECT_EQ(rows[4], "W1 |   -     3     -     -     -     -  |   3");
  EXPECT_EQ(rows[5], "W2 |   -     -     -     -     -     -  |   0");
  EXPECT_EQ(rows[14], "VE |   -     -     -     1     -     -  |   1");
  EXPECT_EQ(rows[15], "KL7|   -     -     -     -     -     2  |   2");
  EXPECT_EQ(rows[16], "KH6|   1     -     -     -     -     -  |   1");
  EXPECT_EQ(rows[17], std::string(46, '-'));
}

std::string hourRule(int n) { return std::string(std::size_t(n), '-'); }

std::vector<std::string> areaTimeRows(const Tally& tally) {
  std::string out;
  writeAreaTimeChart(out, tally, " W.VE Area Time Chart ");
  return crlfLines(out);
}

// Two QSOs in hour 22 and one in hour 1 are laid out from hour 22, so hour 1 is the fourth column
// and W1 reads 2, two hyphens, 1 and then 20 hyphens.
TEST(AreaTimeChart, StartsItsColumnsAtTheFirstQsosHour) {
  Tally tally;
  tally.startHour = 22;
  tally.contestDay = 1;
  tally.cube.add(1, 22, 0, 1);
  tally.cube.add(1, 22, 0, 2);
  tally.cube.add(1, 1, 0, 3);
  const std::vector<std::string> rows = areaTimeRows(tally);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], " W.VE Area Time Chart ");
  EXPECT_EQ(rows[2], " ------ 1.9MHz ------");
  EXPECT_EQ(rows[4], "-day 1-");
  EXPECT_EQ(rows[5],
            "     22 23  0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 "
            "18 19 20 21");
  EXPECT_EQ(rows[6], hourRule(82));
  std::string tail20;
  for (int i = 0; i < 20; ++i) tail20 += "  -";
  EXPECT_EQ(rows[7], "W1 |  2  -  -  1" + tail20 + "|   3");
  EXPECT_EQ(rows[8], "W2 |  -  -  -  -" + tail20 + "|   0");
  EXPECT_EQ(rows[20], hourRule(82));
  std::string zeros20;
  for (int i = 0; i < 20; ++i) zeros20 += "  0";
  EXPECT_EQ(rows[21], "SUM|  2  0  0  1" + zeros20 + "|   3");
  // The running total stands under every third hour, eight times a day: 2 after hours 22, 23 and
  // 0, then 3 in the seven groups that follow.
  std::string cumulative = std::string(10, ' ') + "  2      ";
  for (int i = 0; i < 7; ++i) cumulative += "  3      ";
  EXPECT_EQ(rows[22], cumulative);
  EXPECT_EQ(rows[23], "");
  EXPECT_EQ(rows[24], "");
}

// Hours count from 0 to 23, so -1 and 24 lie just outside on either side. The columns then start
// at 0, and the QSO of hour 6 must stand in the seventh.
TEST(AreaTimeChart, StartHourThatIsNoHourOfTheDayLaysOutColumnsFromZero) {
  for (const int startHour : {-1, 24, 30}) {
    Tally tally;
    tally.startHour = startHour;
    tally.contestDay = 1;
    tally.cube.add(1, 6, 3, 1);
    const std::vector<std::string> rows = areaTimeRows(tally);
    EXPECT_EQ(rows[5].substr(0, 10), "      0  1") << startHour;
    EXPECT_EQ(rows[7].substr(0, 25), "W1 |  -  -  -  -  -  -  1") << startHour;
  }
}

// The last argument is the width of an hour's column. Four blanks stand over the row labels, so a
// heading has 4 + 24 * 3 = 76 characters before its CR LF.
TEST(AreaTimeChart, HourHeaders) {
  std::string zero, twelve;
  writeHourHeader(zero, 0, 3);
  writeHourHeader(twelve, 12, 3);
  EXPECT_EQ(zero,
            "      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 "
            "20 21 22 23\r\n");
  EXPECT_EQ(twelve,
            "     12 13 14 15 16 17 18 19 20 21 22 23  0  1  2  3  4  5  6  7 "
            " 8  9 10 11\r\n");
}

// Day 1 has no QSOs on 14 MHz, yet its block must be there with a SUM row of zeros, because the
// band has QSOs on day 2.
TEST(AreaTimeChart, PrintsEveryDayOfABandWithQsos) {
  Tally tally;
  tally.startHour = 0;
  tally.contestDay = 2;
  tally.cube.add(2, 5, 3, 7);   // 14 MHz, day 2 only
  tally.cube.add(1, 5, 6, 7);   // 50 MHz is never charted
  tally.cube.add(1, 9, 10, 7);  // nor is an unknown band
  const std::vector<std::string> rows = areaTimeRows(tally);
  // Title, empty, band heading, empty, two day blocks of 20 lines, empty.
  ASSERT_EQ(rows.size(), 45u);
  EXPECT_EQ(rows[2], " ------ 14 MHz ------");
  EXPECT_EQ(rows[4], "-day 1-");
  EXPECT_EQ(rows[21].substr(0, 10), "SUM|  0  0");
  // The label with its bar takes 4 characters and the 24 hours take 3 each, so the bar before the
  // total is at 4 + 72 = 76.
  EXPECT_EQ(rows[21].substr(76), "|   0");
  EXPECT_EQ(rows[24], "-day 2-");
  EXPECT_EQ(rows[44], "");
}

// The only QSO has no area to go to: the area row keeps its hyphen, while the SUM cell, the SUM
// row's total and the running total all show 1.
TEST(AreaTimeChart, TheUnknownSlotCountsOnlyInTheSumRow) {
  Tally tally;
  tally.startHour = 3;
  tally.contestDay = 1;
  tally.cube.add(1, 3, 2, kUnknownState);
  const std::vector<std::string> rows = areaTimeRows(tally);
  ASSERT_GT(rows.size(), 22u);
  EXPECT_EQ(rows[2], " ------ 7  MHz ------");
  EXPECT_EQ(rows[7].substr(0, 7), "W1 |  -");
  EXPECT_EQ(rows[21].substr(0, 7), "SUM|  1");
  EXPECT_EQ(rows[21].substr(76), "|   1");
  EXPECT_EQ(rows[22].substr(10, 3), "  1");
}

// Each band of the tally gets a QSO, so a heading too many would show that a band outside HF had
// slipped into the chart.
TEST(AreaTimeChart, HeadsTheSectionOfEachHfBandWithItsLabel) {
  Tally tally;
  tally.contestDay = 1;
  for (BandIndex b = 0; b < kBandCount; ++b) tally.cube.add(1, 0, b, 1);
  std::vector<std::string> headings;
  for (const std::string& row : areaTimeRows(tally)) {
    if (row.starts_with(" ------ ")) headings.push_back(row);
  }
  EXPECT_EQ(headings, (std::vector<std::string>{
                          " ------ 1.9MHz ------", " ------ 3.5MHz ------",
                          " ------ 7  MHz ------", " ------ 14 MHz ------",
                          " ------ 21 MHz ------", " ------ 28 MHz ------"}));
}

// One add counts one QSO, so n of them take n calls.
void addQsos(Tally& tally, int day, int hour, BandIndex band, StateIndex slot,
             int n) {
  for (int i = 0; i < n; ++i) tally.cube.add(day, hour, band, slot);
}

// The cases lie on either side of each limit. An hour's cell needs a blank before its digits to
// stay apart from its neighbour, so 99 is the most that three characters hold there; a running
// total may fill all three and goes up to 999. In the cases for running totals no hour exceeds 99,
// so only the running total can widen the section. The last two cases show that the width belongs
// to one band but covers all of its days.
TEST(AreaTimeChart, WidensABandsSectionOnceThreeCharactersCannotHoldItsCounts) {
  // `perHour` QSOs with slot `slot` in each hour `first`..`last` of `day`.
  struct Qsos {
    int day, first, last;
    BandIndex band;
    StateIndex slot;
    int perHour;
  };
  struct Case {
    const char* name;
    std::vector<Qsos> qsos;
    bool wide;
  };
  const Case kCases[] = {
      {"an area cell of 99", {{1, 5, 5, 3, 1, 99}}, false},
      {"an area cell of 100", {{1, 5, 5, 3, 1, 100}}, true},
      // W1 and W2 with 50 and 49, or 50 and 50, in one hour.
      {"a SUM cell of 99", {{1, 5, 5, 3, 1, 50}, {1, 5, 5, 3, 7, 49}}, false},
      {"a SUM cell of 100", {{1, 5, 5, 3, 1, 50}, {1, 5, 5, 3, 7, 50}}, true},
      // The unknown slot counts in the SUM row only, yet fills its cell.
      {"a SUM cell of 100 with the unknown slot",
       {{1, 5, 5, 3, 1, 99}, {1, 5, 5, 3, kUnknownState, 1}},
       true},
      // Ten hours of 99 and one of 9 or 10: the day's last running total.
      {"a running total of 999",
       {{1, 0, 9, 3, 1, 99}, {1, 10, 10, 3, 1, 9}},
       false},
      {"a running total of 1000",
       {{1, 0, 9, 3, 1, 99}, {1, 10, 10, 3, 1, 10}},
       true},
      {"100 on another band",
       {{1, 5, 5, 3, 1, 1}, {1, 5, 5, 4, 1, 100}},
       false},
      {"100 on the second day", {{2, 5, 5, 3, 1, 100}}, true},
  };
  for (const Case& c : kCases) {
    Tally tally;
    tally.contestDay = 2;
    for (const Qsos& q : c.qsos) {
      // Both ends count: hours 0 to 9 with 99 QSOs each give 990, and 9 or 10 more in hour 10 make
      // 999 or 1000.
      for (int h = q.first; h <= q.last; ++h)
        addQsos(tally, q.day, h, q.band, q.slot, q.perHour);
    }
    EXPECT_EQ(isWideSection(tally, 3), c.wide) << c.name;
    // Every day block of the 14 MHz section has the width.
    const std::vector<std::string> rows = areaTimeRows(tally);
    ASSERT_EQ(rows[2], " ------ 14 MHz ------") << c.name;
    // Indexes 5 and 25 are the hour headings of the two days, whose blocks are 20 lines long.
    // Their lengths are 4 + 24 * 3 = 76 and 4 + 24 * 4 = 100.
    for (const std::size_t header : {5u, 25u})
      EXPECT_EQ(rows[header].size(), c.wide ? 100u : 76u) << c.name;
  }
}

// Hours 0 to 9 hold 100 QSOs each and hour 23 holds 7, so the running totals go 300, 600, 900,
// then 1000 once hour 9 is in, and stay there until the last group reaches 1007.
TEST(AreaTimeChart, WideSectionKeepsEachNumberApartAndTotalsInTheirColumns) {
  Tally tally;
  tally.startHour = 0;
  tally.contestDay = 1;
  for (int h = 0; h < 10; ++h) addQsos(tally, 1, h, 0, 1, 100);
  addQsos(tally, 1, 23, 0, 21, 7);
  const std::vector<std::string> rows = areaTimeRows(tally);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[5],
            "       0   1   2   3   4   5   6   7   8   9  10  11  12  13  14"
            "  15  16  17  18  19  20  21  22  23");
  EXPECT_EQ(rows[6], hourRule(107));
  std::string hundreds, dashes, zeros;
  for (int i = 0; i < 10; ++i) hundreds += " 100";
  for (int i = 0; i < 13; ++i) dashes += "   -";
  for (int i = 0; i < 13; ++i) zeros += "   0";
  // The pieces make up the 24 hours: 10 with counts, 13 empty ones from 10 to 22, and hour 23
  // written out by itself, since it differs from row to row.
  EXPECT_EQ(rows[7], "W1 |" + hundreds + dashes + "   -| 1000");
  EXPECT_EQ(rows[9], "W3 |   -   -   -   -   -   -   -   -   -   -" + dashes +
                         "   -|    0");
  EXPECT_EQ(rows[11], "W5 |   -   -   -   -   -   -   -   -   -   -" + dashes +
                          "   7|    7");
  EXPECT_EQ(rows[20], hourRule(107));
  EXPECT_EQ(rows[21], "SUM|" + hundreds + zeros + "   7| 1007");
  // Each running total ends under the third hour of its group.
  EXPECT_EQ(rows[22], std::string(12, ' ') +
                          " 300         600         900        1000        "
                          "1000        1000        1000        1007        ");
}

// A tally left as constructed has no band to chart, so no heading, hour row or rule may follow the
// title.
TEST(AreaTimeChart, WithoutHfQsosIsItsTitleAndAnEmptyLine) {
  Tally tally;
  std::string out;
  writeAreaTimeChart(out, tally, " W.VE Area Time Chart ");
  EXPECT_EQ(out, " W.VE Area Time Chart \r\n\r\n");
}

}  // namespace
}  // namespace vwv
