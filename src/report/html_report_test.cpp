/*
 * Tests the HTML report by rendering whole pages from small hand-made tallies and searching the
 * text for exact pieces of markup. Most tests fill a tally's cube, call rollUpTally and then
 * render, in that order, because the state maps and area charts are given the roll-up. Many
 * expected strings run across several tags, so they pin the order and nesting of elements as well
 * as the numbers. A cube entry is given as day, hour, band and state, with the band as an index: 0
 * is 1.9 MHz, 2 is 7, 3 is 14, 4 is 21, 5 is 28 and 6 is 50.
 */
#include "report/html_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>
#include <string>

namespace vwv {
namespace {

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos;
       at = text.find(part, at + 1))
    ++n;
  return n;
}

// Passes when `part` stands somewhere in `page`, and names it when not.
::testing::AssertionResult holds(const std::string& page,
                                 const std::string& part) {
  if (page.find(part) != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the page lacks " << part;
}

// std::tolower needs a value in the range of unsigned char, hence the lambda's parameter type; as
// a plain char, a byte of UTF-8 text may be negative.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// A tally as the counting pass leaves it: the cube, then its roll-up.
std::unique_ptr<Tally> tallyOf(int days, int startHour) {
  auto tally = std::make_unique<Tally>();
  tally->contestDay = days;
  tally->startHour = startHour;
  return tally;
}

// Call it after the cube is filled and before rendering, since entries added later would not reach
// bandState.
void rollUpTally(Tally& tally, std::uint64_t qsoLines) {
  tally.bandState = rollUp(tally.cube, tally.contestDay);
  tally.qsoLineCounter = qsoLines + 1;
}

constexpr StateIndex kNy = 7;
constexpr StateIndex kCa = 27;
constexpr StateIndex kAk = 50;

TEST(HtmlReport, ShowsAHostileLogNameAsTextAndRefersToNothingOutside) {
  auto tally = tallyOf(1, 0);
  tally->cube.add(1, 0, 3, kNy);
  rollUpTally(*tally, 1);
  // The name has no slash, because pageTitle would cut off all that stands before one and less of
  // the markup would be tested.
  const std::string page =
      renderHtmlReport(*tally, "<script>alert(1)<script>.log");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
  EXPECT_EQ(occurrences(page, "&lt;script&gt;alert(1)&lt;script&gt;.log"),
            2u);  // the title and the heading
  const std::string lower = lowerCase(page);
  // The list holds "http", which also stands in the refresh tag's http-equiv, so this page must be
  // one without a watch.
  for (const char* part :
       {"<script", "http", "src=", "url(", "@import", "href", "xmlns"})
    EXPECT_EQ(lower.find(part), std::string::npos) << part;
}

// Renders the same tally with and without an update time, takes the two added pieces out of the
// watched page and expects the plain page, which shows that nothing else differs.
TEST(HtmlReport, OnlyAWatchsPageReloadsAndShowsTheTimeOfItsUpdate) {
  auto tally = tallyOf(1, 0);
  tally->cube.add(1, 0, 3, kNy);
  rollUpTally(*tally, 1);
  const std::string plain = renderHtmlReport(*tally, "a.log");
  EXPECT_EQ(lowerCase(plain).find("http-equiv"), std::string::npos);
  EXPECT_EQ(plain.find("Updated"), std::string::npos);

  std::string watched =
      renderHtmlReport(*tally, "a.log", {}, "2024-02-17 12:03:05 UTC");
  const std::string reload = "<meta http-equiv=\"refresh\" content=\"5\">\n";
  const std::string updated =
      "<p class=\"legend\">Updated 2024-02-17 12:03:05 UTC; the page reloads "
      "itself every 5 seconds while vwv watches the log.</p>\n";
  const std::size_t reloadAt = watched.find(reload);
  // A missing tag fails here as well: npos is the largest size_t and so never less than the
  // position of the head's end.
  ASSERT_LT(reloadAt, watched.find("</head>"));
  watched.erase(reloadAt, reload.size());
  const std::size_t updatedAt = watched.find(updated);
  ASSERT_NE(updatedAt, std::string::npos);
  // The header's end tag and its newline are 10 characters, so the notice must follow directly
  // after them. updatedAt was found after the first erase, so both positions are in the same text.
  EXPECT_EQ(watched.find("</header>\n"), updatedAt - 10);
  watched.erase(updatedAt, updated.size());
  EXPECT_EQ(watched, plain);
}

TEST(HtmlReport, NamesTheLogByStationContestAndFileNameOnly) {
  auto tally = tallyOf(1, 0);
  rollUpTally(*tally, 1);
  struct Case {
    const char* logName = nullptr;
    LogFacts facts;
    const char* title = nullptr;
  };
  // The cases cover both facts, one of the two, and none; "dir/" ends in its slash, so its title
  // is empty.
  const Case kCases[] = {
      {"/home/NAME/logs/2025_ZF1A.log",
       {"ZF1A", "ARRL-DX-SSB", {}},
       "ZF1A \u00b7 ARRL-DX-SSB \u00b7 2025_ZF1A.log"},
      {"logs/a.log", {"", "CQ-WW-CW", {}}, "CQ-WW-CW \u00b7 a.log"},
      {"a.log", {"K1LZ", "", {}}, "K1LZ \u00b7 a.log"},
      {"dir/", {}, ""},
  };
  for (const Case& c : kCases) {
    const std::string page = renderHtmlReport(*tally, c.logName, c.facts);
    EXPECT_TRUE(holds(
        page, "<title>W/VE break-down of " + std::string(c.title) + "</title>"))
        << c.logName;
    EXPECT_TRUE(
        holds(page, "<span class=\"name\">" + std::string(c.title) + "</span>"))
        << c.logName;
    EXPECT_EQ(page.find("/home"), std::string::npos) << c.logName;
    EXPECT_EQ(page.find("logs/"), std::string::npos) << c.logName;
  }
}

TEST(HtmlReport, TilesCarryTheStateChartsCells) {
  auto tally = tallyOf(2, 0);
  // Three QSOs on 14 MHz and one on 1.9 MHz give New York 4 over all bands; California's 600 on 21
  // MHz bring the lines to 604.
  for (int i = 0; i < 3; ++i) tally->cube.add(1, 5, 3, kNy);
  tally->cube.add(2, 7, 0, kNy);
  for (int i = 0; i < 600; ++i) tally->cube.add(2, 8, 4, kCa);
  rollUpTally(*tally, 604);
  const std::string page = renderHtmlReport(*tally, "my.log");
  // Seven maps (all bands, then one per band) of 64 tiles each: NY and CA
  // on the first, NY on two bands and CA on one.
  EXPECT_EQ(occurrences(page, "<g class=\"v"), 5u);
  EXPECT_EQ(occurrences(page, "<g class=\"z\" data-count=\"0\"><title>"),
            7u * 64 - 5);
  EXPECT_TRUE(
      holds(page, "data-count=\"3\"><title>NY, 14 MHz: 3 QSOs</title>"));
  EXPECT_TRUE(
      holds(page, "data-count=\"1\"><title>NY, 1.9 MHz: 1 QSO</title>"));
  EXPECT_TRUE(
      holds(page, "data-count=\"4\"><title>NY, all HF bands: 4 QSOs</title>"));
  EXPECT_TRUE(holds(page,
                    "<g class=\"v8\" data-count=\"600\"><title>CA, all HF "
                    "bands: 600 QSOs</title>"));
  EXPECT_TRUE(holds(page,
                    "<g class=\"z\" data-count=\"0\"><title>AK, 21 MHz: 0 "
                    "QSOs</title>"));
  // The heading: lines, W/VE QSOs and states worked, overall and per band.
  EXPECT_TRUE(holds(page, "<b>604</b>QSO lines worked"));
  EXPECT_TRUE(holds(page, "<b>604</b>W/VE QSOs counted"));
  EXPECT_TRUE(holds(page, "<b>2</b>of 64 states"));
  // New York fills the first and fourth band, California the fifth; the last cell is 2 and not 3,
  // as it counts states and not cells.
  EXPECT_TRUE(holds(page,
                    "<tr><th>states and provinces of 64</th><td>1</td>"
                    "<td>0</td><td>0</td><td>1</td><td>1</td><td>0</td>"
                    "<td>2</td></tr>"));
}

TEST(HtmlReport, TellsHowManyQsoLinesNameNoState) {
  auto tally = tallyOf(1, 0);
  // "599" and "001" fall together as a number, so four lines make three kinds, which is as many as
  // the report asks for. The third text tests the escaping.
  for (const char* text : {"KW", "599", "<b>", "001"})
    tally->unmatched.add(text);
  rollUpTally(*tally, 10);
  EXPECT_TRUE(holds(renderHtmlReport(*tally, "my.log"),
                    "<p class=\"unmatched\"><b>4</b> of 10 QSO lines name no "
                    "W/VE state, province or section; their exchanges are "
                    "most often: a number (2), KW (1), &lt;b&gt; (1)</p>"));
  // Every line named one.
  tally = std::make_unique<Tally>();
  rollUpTally(*tally, 3);
  EXPECT_TRUE(holds(renderHtmlReport(*tally, "my.log"),
                    "<p class=\"unmatched\">All <b>3</b> QSO lines name a "
                    "W/VE state, province or section</p>"));
}

TEST(HtmlReport, ListsTheStatesNotWorkedUnderEachMap) {
  auto tally = tallyOf(1, 0);
  // On 14 MHz every state and province but Alaska, Hawaii and Yukon; on
  // 21 MHz only New York.
  for (StateIndex s = 1; s <= kKnownStateCount; ++s)
    if (s != kAk && s != 51 && s != 64) tally->cube.add(1, 0, 3, s);
  tally->cube.add(1, 0, 4, kNy);
  // These three are worked on 1.9 MHz instead, so the map of all bands is full while that of 14
  // MHz lacks them.
  tally->cube.add(1, 0, 0, kAk);
  tally->cube.add(1, 0, 0, 51);
  tally->cube.add(1, 0, 0, 64);
  rollUpTally(*tally, 65);
  const std::string page = renderHtmlReport(*tally, "my.log");
  EXPECT_TRUE(holds(page, "<p class=\"missing\">All 64 worked</p>"));
  // In the map's order: row by row, from the left.
  EXPECT_TRUE(holds(page,
                    "<p class=\"missing\">Not worked on 14 MHz: AK, "
                    "YU, HI</p>"));
  EXPECT_TRUE(holds(page, "Not worked on 21 MHz: LAB, NF, AK, YU, NMT"));
  EXPECT_EQ(occurrences(page, "<p class=\"missing\">"), 7u);
}

// Uses countQso in place of cube.add, which takes no mode, so that the counts by mode are filled
// as well.
TEST(HtmlReport, CountsTheQsosOfEachModeByBand) {
  Tally tally;
  QsoFields qso{3, 17, 0, kNy};
  for (const QsoMode mode : {QsoMode::kCw, QsoMode::kCw, QsoMode::kPhone})
    countQso(tally, {qso.band, qso.day, qso.hour, qso.state, {}, {}, mode});
  // On 7 MHz, so the row without a mode has its 1 in the third cell, while the CW row has its 2 in
  // the fourth.
  countQso(tally, {2, 17, 1, kNy, {}, {}, QsoMode::kNone});
  tally.bandState = rollUp(tally.cube, tally.contestDay);
  const std::string page = renderHtmlReport(tally, "my.log");
  EXPECT_TRUE(holds(page,
                    "<li><b>1</b>of them no mode</li><li><b>2</b>of "
                    "them CW</li><li><b>1</b>of them PH</li>"));
  EXPECT_TRUE(holds(page,
                    "<tr><th>CW QSOs</th><td>0</td><td>0</td><td>0</td>"
                    "<td>2</td><td>0</td><td>0</td><td>2</td></tr>"));
  EXPECT_TRUE(holds(page,
                    "<tr><th>no mode QSOs</th><td>0</td><td>0</td>"
                    "<td>1</td><td>0</td><td>0</td><td>0</td><td>1</td>"
                    "</tr>"));
  // A log of one mode has no figures by mode.
  Tally oneMode;
  countQso(oneMode, {3, 17, 0, kNy, {}, {}, QsoMode::kCw});
  oneMode.bandState = rollUp(oneMode.cube, oneMode.contestDay);
  EXPECT_EQ(renderHtmlReport(oneMode, "my.log").find("of them"),
            std::string::npos);
}

TEST(HtmlReport, AreaBarsAddUpTheCallAreas) {
  auto tally = tallyOf(1, 0);
  // Alaska's 2 on 28 MHz are the largest band count, and W1's 1 + 1 is the largest total, shared
  // with KL7. Hence W1's band bars of 50 percent beside a full one in its total.
  tally->cube.add(1, 0, 5, kAk);
  tally->cube.add(1, 0, 5, kAk);
  tally->cube.add(1, 1, 5, 1);  // CT, in W1
  tally->cube.add(1, 1, 2, 6);  // VT, in W1
  rollUpTally(*tally, 4);
  const std::string page = renderHtmlReport(*tally, "my.log");
  // W1 has the longest bars on 7 and 28 MHz (1 of 2 QSOs rounds up to 50%)
  // and in the total column; a bar of no QSOs is a dash.
  EXPECT_TRUE(holds(page,
                    "<tr><th scope=\"row\">W1</th><td data-count=\"0\">"
                    "&ndash;</td><td data-count=\"0\">&ndash;</td>"
                    "<td data-count=\"1\">1<div style=\"width:50%\"></div>"
                    "</td><td data-count=\"0\">&ndash;</td><td "
                    "data-count=\"0\">&ndash;</td><td data-count=\"1\">1<div "
                    "style=\"width:50%\"></div></td><td class=\"total\" "
                    "data-count=\"2\">2<div style=\"width:100%\"></div></td>"
                    "</tr>"));
  EXPECT_TRUE(holds(page,
                    "<tr><th scope=\"row\">KL7</th><td data-count=\"0\">"
                    "&ndash;</td>"));
  EXPECT_TRUE(holds(page,
                    "<td data-count=\"2\">2<div style=\"width:100%\"></div>"
                    "</td><td class=\"total\" data-count=\"2\">2<div "
                    "style=\"width:100%\"></div></td></tr>\n<tr><th "
                    "scope=\"row\">KH6</th>"));
}

// The cells of the heatmap rows of `page`, in order, as their data-count.
std::vector<std::string> heatCells(const std::string& page) {
  std::vector<std::string> cells;
  // A cell with QSOs has a shade class of v and one digit, an empty one has no class; the sums
  // have no data-count and stay out.
  const std::regex cell("<td (?:class=\"v\\d\" )?data-count=\"(\\d+)\">");
  // Starts at the first heatmap, as the band cells of the area chart before it match the pattern
  // too. The page must therefore hold a heatmap, and no charts by call sign, whose area chart
  // would come after it.
  const auto heatmaps =
      page.begin() + std::ptrdiff_t(page.find("class=\"heat"));
  for (auto it = std::sregex_iterator(heatmaps, page.end(), cell);
       it != std::sregex_iterator(); ++it)
    cells.push_back((*it)[1]);
  return cells;
}

TEST(HtmlReport, HeatmapsLayOutTheHoursFromTheStartHour) {
  auto tally = tallyOf(2, 22);
  // The days start at 22 UTC, so hour 22 is column 0 of its day and hour 21 is column 23.
  tally->cube.add(1, 22, 3, kNy);  // 14 MHz, W2, first column of day 1
  tally->cube.add(2, 21, 3, kNy);  // last column of day 2
  tally->cube.add(2, 21, 3, kNy);
  tally->cube.add(1, 23, 3, kUnknownState);  // only in the SUM row
  tally->cube.add(1, 0, 6, kNy);             // 50 MHz has no heatmap
  rollUpTally(*tally, 5);
  const std::string page = renderHtmlReport(*tally, "my.log");
  EXPECT_EQ(occurrences(page, "<table class=\"heat days2\">"), 1u);
  EXPECT_TRUE(holds(page, "<caption><b>14 MHz</b> 4 QSOs</caption>"));
  EXPECT_TRUE(holds(page, "<tr><th>UTC</th><th>22</th><th>23</th><th>0</th>"));
  const std::vector<std::string> cells = heatCells(page);
  ASSERT_EQ(cells.size(), 13u * 48);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // W2 is the second row, cells 48 to 95. Day 1 at 22 is its first cell and day 2 at 21 its
    // last, 48 + 47.
    const char* expected = i == 48 ? "1" : i == 48 + 47 ? "2" : "0";
    EXPECT_EQ(cells[i], expected) << "cell " << i;
  }
  // Heatmap cells have no end tag, which HTML lets one leave out, so the sum cell follows the
  // number at once. It holds the row's 1 + 2.
  EXPECT_TRUE(holds(page,
                    "<td class=\"v8\" data-count=\"2\">2<td class=\"sum\">"
                    "3</td></tr>"));
  // The second 1 is the QSO of the unknown state at hour 23, which no area row shows.
  EXPECT_TRUE(
      holds(page, "<tfoot><tr><th>SUM</th><td>1</td><td>1</td><td>0</td>"));
}

TEST(HtmlReport, LandmarksNamedSectionsAndNoEmptyHeaderCells) {
  auto tally = tallyOf(1, 0);
  // Spread over 24 hours, 1000 QSOs put 42 in hours 0 to 15 and 41 in the rest, so no hour's cell
  // reaches four digits.
  for (int i = 0; i < 1000; ++i) tally->cube.add(1, i % 24, 3, kCa);
  rollUpTally(*tally, 1000);
  const std::string page = renderHtmlReport(*tally, "my.log");
  EXPECT_EQ(occurrences(page, "<main>"), 1u);
  EXPECT_TRUE(holds(page, "</header>\n<main>\n<section id=\"states\""));
  EXPECT_TRUE(holds(page, "</section>\n</main>\n<footer>"));
  for (const std::string id : {"states", "areas", "hours"}) {
    std::string section = "<section id=\"";
    section += id;
    section += "\" aria-labelledby=\"";
    section += id;
    section += "-title\">\n<h2 id=\"";
    section += id;
    section += "-title\">";
    EXPECT_TRUE(holds(page, section));
  }
  EXPECT_EQ(occurrences(page, "<th></th>"), 0u);
  // A heatmap wider than the screen scrolls in a box the keyboard reaches.
  EXPECT_TRUE(holds(page,
                    "<div class=\"scroll\" tabindex=\"0\" role=\"region\" "
                    "aria-label=\"14 MHz by hour\">\n<table class=\"heat "
                    "days1\">"));
  // Four digits are squeezed into their tile at the size of the others.
  EXPECT_TRUE(holds(page,
                    "textLength=\"17\" lengthAdjust=\"spacingAndGlyphs\">"
                    "1000</text>"));
  EXPECT_EQ(occurrences(page, "textLength"), 2u);  // all bands and 14 MHz
}

TEST(HtmlReport, ChartsByCallSignFollowInASectionOfTheirOwn) {
  auto tally = tallyOf(1, 12);
  // This QSO gives the tally by exchange its own 14 MHz heatmap, needed below to show that the two
  // regions of that band have different names.
  tally->cube.add(1, 12, 3, kUnknownState);
  rollUpTally(*tally, 3);
  EXPECT_EQ(renderHtmlReport(*tally, "my.log").find("id=\"calls\""),
            std::string::npos);
  tally->callSignLines = 3;
  tally->byCall = tallyOf(1, 12);
  tally->byCall->cube.add(1, 12, 3, 1);   // W1
  tally->byCall->cube.add(1, 13, 2, 51);  // KH6
  tally->byCall->cube.add(1, 13, 2, 51);
  // The inner tally needs its own roll-up, since rolling up the outer one does not touch it.
  rollUpTally(*tally->byCall, 3);
  const std::string page = renderHtmlReport(*tally, "my.log");
  EXPECT_TRUE(
      holds(page,
            "</section>\n<section id=\"calls\" "
            "aria-labelledby=\"calls-title\">\n<h2 id=\"calls-title\">"
            "By call sign</h2>\n<p>These charts count the 3 QSO lines "
            "with a W/VE call by the call's area, W1 to W0 by its "
            "digit, which need not be where the station is: a US call "
            "keeps its digit when its holder moves.</p>\n<section "
            "id=\"call-areas\" aria-labelledby=\"call-areas-title\">\n"
            "<h3 id=\"call-areas-title\">Area chart by call sign</h3>"));
  EXPECT_TRUE(holds(page,
                    "<section id=\"call-hours\" "
                    "aria-labelledby=\"call-hours-title\">\n<h3 "
                    "id=\"call-hours-title\">Area time chart by call sign"
                    "</h3>"));
  EXPECT_TRUE(holds(page, "</section>\n</section>\n</main>"));
  // Its bars and heatmaps are those of the tally by call sign; its regions
  // are named apart from those by exchange.
  const std::string byCall = page.substr(page.find("id=\"calls\""));
  EXPECT_TRUE(holds(byCall,
                    "<tr><th scope=\"row\">KH6</th><td data-count=\"0\">"
                    "&ndash;</td><td data-count=\"0\">&ndash;</td>"
                    "<td data-count=\"2\">2<div"));
  EXPECT_TRUE(holds(byCall, "aria-label=\"7 MHz by hour, by call sign\""));
  EXPECT_TRUE(holds(byCall, "aria-label=\"14 MHz by hour, by call sign\""));
  EXPECT_TRUE(holds(byCall, "<caption><b>7 MHz</b> 2 QSOs</caption>"));
  EXPECT_EQ(occurrences(page, "aria-label=\"14 MHz by hour\""), 1u);
  // No drawing follows the start of the section: the tally by call sign gets no state maps.
  EXPECT_EQ(occurrences(page, "<svg"),
            occurrences(page.substr(0, page.find("id=\"calls\"")), "<svg"));
}

TEST(HtmlReport, WithoutQsosHasNoHeatmap) {
  // A new tally's counter starts at 1, so an empty log shows 0 lines and not a wrapped-around
  // number.
  const auto tally = std::make_unique<Tally>();
  const std::string page = renderHtmlReport(*tally, "empty.log");
  EXPECT_TRUE(holds(page, "<p>No QSOs on the HF bands.</p>"));
  EXPECT_EQ(page.find("<table class=\"heat"), std::string::npos);
  EXPECT_EQ(occurrences(page, "<g class=\"z\" data-count=\"0\">"), 7u * 64);
  EXPECT_TRUE(holds(page, "<b>0</b>QSO lines worked"));
}

TEST(HtmlReport, PageOfATenThousandQsoLogStaysUnder300KB) {
  // The largest page 10,000 QSOs can give: three contest days with a QSO in
  // every call area, hour and HF band, the rest on all states.
  auto tally = tallyOf(3, 0);
  int qsos = 0;
  for (int d = 1; d <= 3; ++d)
    for (int h = 0; h < kHoursPerDay; ++h)
      for (BandIndex b = 0; b < kHfBandCount; ++b)
        for (const Area& area : kAreaTable) {
          // Three days of 24 hours on 6 bands in 13 areas make 5,616 QSOs, each under its area's
          // first state.
          tally->cube.add(d, h, b, area.first);
          ++qsos;
        }
  // Tops the count up to 10,000. The states go round from 1 to 64 and back to 1, and the
  // remainders keep day, hour and band in range.
  for (StateIndex s = 1; qsos < 10000; s = StateIndex(s % 64 + 1), ++qsos)
    tally->cube.add(1 + qsos % 3, qsos % 24, BandIndex(qsos % 6), s);
  rollUpTally(*tally, 10000);
  // The limit is 300,000 bytes, not 300 times 1,024.
  EXPECT_LT(renderHtmlReport(*tally, "big.log").size(), 300u * 1000);
}

}  // namespace
}  // namespace vwv
