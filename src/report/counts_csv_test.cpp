/*
 * Compares rendered CSV with literal rows, which fixes the row order, the fields and the CR LF
 * line ends together. Most tests put QSOs straight into the cube and so set contestDay themselves,
 * because days past that counter give no rows; the others go through countQso, which also takes a
 * mode. The last test checks the quoting of single fields on its own.
 */
#include "report/counts_csv.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

// Slots count from 1 in State chart order, and the expected rows rely on them: slot 54 must come
// out as state PEI in area VE.
constexpr StateIndex kCt = 1;
constexpr StateIndex kNy = 7;
constexpr StateIndex kAk = 50;
constexpr StateIndex kPei = 54;
constexpr StateIndex kYu = 64;

// Written out instead of taken from countsCsvHeader, so that a changed column makes the tests
// fail. Its length also serves to locate the first row.
constexpr char kHeader[] =
    "log,station,contest,utc,day,hour,band,band_mhz,state,area,counted_by,"
    "mode,qsos\r\n";

LogFacts facts(std::string station, std::string contest,
               std::optional<std::chrono::year_month_day> date) {
  return {std::move(station), std::move(contest), date};
}

constexpr std::chrono::year_month_day kFeb17{
    std::chrono::year(2024), std::chrono::February, std::chrono::day(17)};

TEST(CountsCsv, GivesAHeaderOnlyWithoutQsos) {
  EXPECT_EQ(renderCountsCsv(Tally{}, "a.log", {}), kHeader);
}

// The four QSOs of day 1, hour 5 on bands 1 and 2 show the inner order: band 1 first, then on band
// 2 slot 7 (NY) before slot 54 (PEI). QSOs added straight to the cube have no mode, hence the
// empty field before the count.
TEST(CountsCsv, WritesOneRowPerCellSortedByDayHourBandAndChartOrder) {
  Tally tally;
  tally.contestDay = 2;
  tally.startHour = 0;
  // Added out of order, to show the rows are sorted.
  tally.cube.add(2, 0, 0, kCt);
  tally.cube.add(1, 23, 9, kYu);
  // Two QSOs in one cell must give a single row with the count 2.
  tally.cube.add(1, 5, 2, kPei);
  tally.cube.add(1, 5, 2, kPei);
  tally.cube.add(1, 5, 2, kNy);
  tally.cube.add(1, 5, 6, kAk);
  tally.cube.add(1, 5, 1, kCt);
  tally.cube.add(1, 0, 3, kCt);
  EXPECT_EQ(
      renderCountsCsv(tally, "k3lr.log", facts("K3LR", "CQ-WW-CW", kFeb17)),
      std::string(kHeader) +
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-17T00:00Z,1,0,20m,14.0,CT,W1,"
          "exchange,,1\r\n"
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-17T05:00Z,1,5,80m,3.5,CT,W1,exchange,"
          ","
          "1\r\n"
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-17T05:00Z,1,5,40m,7.0,NY,W2,exchange,"
          ","
          "1\r\n"
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-17T05:00Z,1,5,40m,7.0,PEI,VE,"
          "exchange,,2\r\n"
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-17T05:00Z,1,5,6m,50.0,AK,KL7,"
          "exchange,,1\r\n"
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-17T23:00Z,1,23,23cm,1200.0,YU,VE,"
          "exchange,,1\r\n"
          "k3lr.log,K3LR,CQ-WW-CW,2024-02-18T00:00Z,2,0,160m,1.9,CT,W1,"
          "exchange,,1\r\n");
}

// The date comes from the hours since midnight of the first date. Day 1, hour 5 is 18 + 11 = 29
// hours on, so March 1; day 2, hour 17 is 18 + 24 + 23 = 65 and day 3, hour 20 is 18 + 48 + 2 =
// 68, so both fall on March 2.
TEST(CountsCsv, DatesAndOrdersEachHourFromTheFirstQsoAcrossMidnight) {
  // A contest that starts at 18:00 on the last day of February 2024.
  Tally tally;
  tally.contestDay = 3;
  tally.startHour = 18;
  tally.cube.add(1, 18, 3, kCt);
  tally.cube.add(1, 5, 3, kCt);   // the next morning, still day 1
  tally.cube.add(2, 17, 3, kCt);  // the last hour of day 2
  tally.cube.add(3, 20, 3, kCt);
  const std::chrono::year_month_day feb29{
      std::chrono::year(2024), std::chrono::February, std::chrono::day(29)};
  EXPECT_EQ(
      renderCountsCsv(tally, "x.log", facts("", "", feb29)),
      std::string(kHeader) +
          "x.log,,,2024-02-29T18:00Z,1,18,20m,14.0,CT,W1,exchange,,1\r\n"
          "x.log,,,2024-03-01T05:00Z,1,5,20m,14.0,CT,W1,exchange,,1\r\n"
          "x.log,,,2024-03-02T17:00Z,2,17,20m,14.0,CT,W1,exchange,,1\r\n"
          "x.log,,,2024-03-02T20:00Z,3,20,20m,14.0,CT,W1,exchange,,1\r\n");
  // Without the first date no time; with a first hour that is none, no
  // time and the hours from 0.
  EXPECT_EQ(renderCountsCsv(tally, "x.log", facts("", "", std::nullopt))
                .find(",,,,1,18,20m,"),
            std::string(kHeader).size() + 5);
  // 24 is no hour of the day, so the columns start at 0 and the hour 5 row now precedes the hour
  // 18 row. The match must begin 5 characters after the header, just behind "x.log", which proves
  // that it is the first row and that its time is empty.
  tally.startHour = 24;
  EXPECT_EQ(renderCountsCsv(tally, "x.log", facts("", "", feb29))
                .find(",,,,1,5,20m,"),
            std::string(kHeader).size() + 5);
}

// Only the last QSO added meets all three conditions for a row. Its time stays empty because the
// facts hold no first date.
TEST(CountsCsv, LeavesOutTheCatchAllBandTheUnknownSlotAndLaterDays) {
  Tally tally;
  tally.contestDay = 1;
  tally.cube.add(1, 12, kOtherBand, kCt);
  tally.cube.add(1, 12, 3, kUnknownState);
  // A day past the counter has no row, as it has no chart.
  tally.cube.add(2, 12, 3, kCt);
  tally.cube.add(1, 12, 4, kCt);
  EXPECT_EQ(
      renderCountsCsv(tally, "a.log", {}),
      std::string(kHeader) + "a.log,,,,1,12,15m,21.0,CT,W1,exchange,,1\r\n");
}

TEST(CountsCsv, SplitsEachCellByMode) {
  Tally tally;
  // The fields are band, day of month, hour and state; day 17 is counted as contest day 1.
  QsoFields qso{3, 17, 12, kCt};
  // The modes are counted in mixed order, with CW twice, so the rows show that they follow the
  // order of QsoMode and not that of counting.
  for (const QsoMode mode : {QsoMode::kPhone, QsoMode::kCw, QsoMode::kNone,
                             QsoMode::kCw, QsoMode::kDigital}) {
    qso.mode = mode;
    countQso(tally, qso);
  }
  // The rows of one cell, which name no mode first, add up to the cell.
  EXPECT_EQ(
      renderCountsCsv(tally, "a.log", facts("", "", kFeb17)),
      std::string(kHeader) +
          "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,,1\r\n"
          "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,CW,2\r\n"
          "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,PH,1\r\n"
          "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,DG,1\r\n");
}

// Band 12 is 30m, which lies between bands 2 and 3 in frequency, so sorting by index would put its
// row last.
TEST(CountsCsv, GivesTheBandsTheChartsLeaveOutInTheirPlaceByFrequency) {
  Tally tally;
  for (const BandIndex band : {BandIndex(3), BandIndex(12), BandIndex(2)})
    countQso(tally, {band, 17, 12, kCt});
  EXPECT_EQ(
      renderCountsCsv(tally, "a.log", facts("", "", kFeb17)),
      std::string(kHeader) +
          "a.log,,,2024-02-17T12:00Z,1,12,40m,7.0,CT,W1,exchange,,1\r\n"
          "a.log,,,2024-02-17T12:00Z,1,12,30m,10.1,CT,W1,exchange,,1\r\n"
          "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,,1\r\n");
}

TEST(CountsCsv, GivesTheRowsByCallSignAfterThoseByExchange) {
  Tally tally;
  tally.contestDay = 2;
  tally.startHour = 12;
  tally.cube.add(1, 12, 3, kCt);
  // This inner tally sets no day counter or start hour: the rows by call sign take both from the
  // outer tally, and only the counts from here. Day 1, hour 11 thus follows hour 13 and falls on
  // February 18, 12 + 23 = 35 hours after the first midnight.
  tally.byCall = std::make_unique<Tally>();
  Tally& byCall = *tally.byCall;
  // Each area counted in its first slot: W1, W6, VE, KL7 and KH6.
  byCall.cube.add(2, 1, 4, 27);
  // Added before W1 but expected after it, since areas are written in Area chart order.
  byCall.cube.add(1, 12, 3, 52);
  byCall.cube.add(1, 12, 3, 1);
  byCall.cube.add(1, 12, 3, 1);
  byCall.cube.add(1, 13, 6, 50);
  byCall.cube.add(1, 11, 2, 51);
  EXPECT_EQ(renderCountsCsv(tally, "a.log", facts("", "", kFeb17)),
            std::string(kHeader) +
                "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,CT,W1,exchange,,1\r\n"
                "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,,W1,call sign,,2\r\n"
                "a.log,,,2024-02-17T12:00Z,1,12,20m,14.0,,VE,call sign,,1\r\n"
                "a.log,,,2024-02-17T13:00Z,1,13,6m,50.0,,KL7,call sign,,1\r\n"
                "a.log,,,2024-02-18T11:00Z,1,11,40m,7.0,,KH6,call sign,,1\r\n"
                "a.log,,,2024-02-19T01:00Z,2,1,15m,21.0,,W6,call sign,,1\r\n");
}

TEST(CountsCsv, QuotesTextsThatCouldSplitTheRowOrRunAsAFormula) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each text is paired with the exact field it must become. The case that starts with "=" and
  // also holds quotes and a comma needs all the steps at once: outer quotes, a leading apostrophe
  // and doubled inner quotes.
  const Case kCases[] = {
      {"k3lr.log", "k3lr.log"},
      {"", ""},
      {"logs/my log (2024).log", "logs/my log (2024).log"},
      {"a,b.log", "\"a,b.log\""},
      {"say \"hi\".log", "\"say \"\"hi\"\".log\""},
      {"two\nlines.log", "\"two\nlines.log\""},
      {"cr\r.log", "\"cr\r.log\""},
      // What a spreadsheet would run as a formula is made a text.
      {"=1+2", "\"'=1+2\""},
      {"+1", "\"'+1\""},
      {"-odd.log", "\"'-odd.log\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"=\"x\",1", "\"'=\"\"x\"\",1\""},
      {"a=b-c", "a=b-c"},  // only a first character is a formula
  };
  for (const Case& c : kCases) {
    // appendCsvText appends, so each case needs an empty string of its own.
    std::string out;
    appendCsvText(out, c.text);
    EXPECT_EQ(out, c.field) << c.text;
  }
}

}  // namespace
}  // namespace vwv
