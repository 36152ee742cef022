#include "report/counts_csv.h"

#include <gtest/gtest.h>

namespace vwv {
namespace {

constexpr StateIndex kCt = 1;
constexpr StateIndex kNy = 7;
constexpr StateIndex kAk = 50;
constexpr StateIndex kPei = 54;
constexpr StateIndex kYu = 64;

TEST(CountsCsv, GivesAHeaderOnlyWithoutQsos) {
  EXPECT_EQ(renderCountsCsv(Tally{}), "day,hour,band_mhz,state,area,qsos\r\n");
}

TEST(CountsCsv, WritesOneRowPerCellSortedByDayHourBandAndChartOrder) {
  Tally tally;
  tally.contestDay = 2;
  // Added out of order, to show the rows are sorted.
  tally.cube.add(2, 0, 0, kCt);
  tally.cube.add(1, 23, 9, kYu);
  tally.cube.add(1, 5, 2, kPei);
  tally.cube.add(1, 5, 2, kPei);
  tally.cube.add(1, 5, 2, kNy);
  tally.cube.add(1, 5, 6, kAk);
  tally.cube.add(1, 5, 1, kCt);
  tally.cube.add(1, 0, 3, kCt);
  EXPECT_EQ(renderCountsCsv(tally),
            "day,hour,band_mhz,state,area,qsos\r\n"
            "1,0,14,CT,W1,1\r\n"
            "1,5,3.5,CT,W1,1\r\n"
            "1,5,7,NY,W2,1\r\n"
            "1,5,7,PEI,VE,2\r\n"
            "1,5,50,AK,KL7,1\r\n"
            "1,23,1200,YU,VE,1\r\n"
            "2,0,1.9,CT,W1,1\r\n");
}

TEST(CountsCsv, LeavesOutTheCatchAllBandTheUnknownSlotAndLaterDays) {
  Tally tally;
  tally.contestDay = 1;
  tally.cube.add(1, 12, kOtherBand, kCt);
  tally.cube.add(1, 12, 3, kUnknownState);
  // A day past the counter has no row, as it has no chart.
  tally.cube.add(2, 12, 3, kCt);
  tally.cube.add(1, 12, 4, kCt);
  EXPECT_EQ(renderCountsCsv(tally),
            "day,hour,band_mhz,state,area,qsos\r\n"
            "1,12,21,CT,W1,1\r\n");
}

}  // namespace
}  // namespace vwv
