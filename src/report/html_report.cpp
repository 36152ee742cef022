/*
 * Builds the whole report page in one string, from the head with its styles through the figures
 * and the charts to the footer. renderHtmlReport calls the helpers in page order, and each appends
 * to the end of that string, so moving a call moves its part of the page. The counts are read from
 * the tally, whose bandState must be rolled up beforehand, as must that of its byCall tally when
 * there is one. Text that comes from the log or its name passes through appendHtmlText, while
 * fixed text and numbers are appended directly.
 */
#include "report/html_report.h"

#include <algorithm>
#include <array>

#include "report/format_int.h"
#include "report/html_area_chart.h"
#include "report/html_pieces.h"
#include "report/html_shading.h"
#include "report/html_state_map.h"
#include "report/html_text.h"
#include "report/html_time_chart.h"
#include "report/other_bands.h"

namespace vwv {

namespace {

// Light colours first, then dark ones for readers who ask for them. Every
// text colour reads at 4.5:1 or more on the background it stands on; the
// edge of an empty tile at 3:1.
constexpr std::string_view kStyle =
    ":root{color-scheme:light dark;--bg:#fff;--fg:#1c1c21;--muted:#6e6e7a;"
    "--line:#d9d9e0;--zero:#ebebf0;--edge:#8c8c98;--bar:#3b528b;"
    "--total:#21908c}\n"
    "@media (prefers-color-scheme:dark){:root{--bg:#131317;--fg:#e4e4ea;"
    "--muted:#92929e;--line:#34343d;--zero:#26262e;--edge:#6a6a78;"
    "--bar:#6a8fd6;--total:#27ad81}}\n"
    "html{background:var(--bg);color:var(--fg);"
    "-webkit-print-color-adjust:exact;print-color-adjust:exact}\n"
    "body{margin:0 auto;max-width:1240px;padding:20px 20px 32px;"
    "font:14px/1.45 system-ui,sans-serif}\n"
    "h1{font-size:24px;margin:0 0 2px}\n"
    "h1 .name{font-family:ui-monospace,monospace;font-weight:600;"
    "overflow-wrap:anywhere}\n"
    "h2{font-size:18px;margin:28px 0 8px;padding-bottom:3px;"
    "border-bottom:1px solid var(--line)}\n"
    "h3{font-size:15px;margin:18px 0 4px}\n"
    ".figures{display:flex;flex-wrap:wrap;gap:6px 28px;margin:10px 0;"
    "padding:0;list-style:none}\n"
    ".figures b{font-size:22px;margin-right:4px}\n"
    ".bands{border-collapse:collapse;font-variant-numeric:tabular-nums}\n"
    ".bands th,.bands td{padding:2px 10px;text-align:right;white-space:nowrap;"
    "border-bottom:1px solid var(--line)}\n"
    ".bands tbody th{text-align:left;font-weight:400;color:var(--muted)}\n"
    ".legend{font-size:12.5px;color:var(--muted);margin:6px 0}\n"
    ".legend .what{color:var(--fg);margin-right:4px}\n"
    ".key{margin-left:8px;white-space:nowrap}\n"
    ".key::before{content:\"\";display:inline-block;box-sizing:border-box;"
    "width:13px;height:13px;border-radius:2px;margin-right:3px;"
    "vertical-align:-2px;background:var(--fill)}\n"
    ".key.z::before{background:none;border:1px dashed var(--edge)}\n"
    ".map{display:block;width:100%;height:auto}\n"
    ".map.big{max-width:700px}\n"
    ".map rect{fill:var(--fill);stroke:var(--fill);stroke-width:.5}\n"
    ".map .z rect{fill:none;stroke:var(--edge);stroke-dasharray:2 1.5}\n"
    ".map text{fill:var(--ink);text-anchor:middle;font-size:7.8px}\n"
    ".map text+text{font-weight:700}\n"
    ".multiples{display:grid;gap:14px 22px;"
    "grid-template-columns:repeat(auto-fill,minmax(min(100%,380px),1fr))}\n"
    "figure{margin:0}\n"
    "figcaption{font-size:13px;color:var(--muted);margin-bottom:3px}\n"
    "figcaption b{color:var(--fg);margin-right:6px}\n"
    ".missing{font-size:12.5px;color:var(--muted);margin:4px 0 0}\n"
    ".bars{width:100%;border-collapse:collapse;table-layout:fixed;"
    "font-variant-numeric:tabular-nums}\n"
    ".bars col.area{width:42px}\n"
    ".bars th{text-align:left;font-weight:700;padding:2px 4px 2px 0;"
    "vertical-align:bottom}\n"
    ".bars td{padding:3px 6px 3px 0;white-space:nowrap;"
    "border-top:1px solid var(--line)}\n"
    ".bars td div{height:9px;margin-top:1px;background:var(--bar)}\n"
    ".bars td.total div{background:var(--total)}\n"
    ".scroll{overflow-x:auto;margin:8px 0 20px}\n"
    ".heat{width:100%;border-collapse:collapse;table-layout:fixed;"
    "font-size:11px;font-variant-numeric:tabular-nums}\n"
    ".heat.days1{min-width:628px}\n"
    ".heat.days2{min-width:1180px}\n"
    ".heat.days3{min-width:1732px}\n"
    ".heat caption{text-align:left;font-size:14px;padding-bottom:3px}\n"
    ".heat col.area{width:34px}\n"
    ".heat col.total{width:42px}\n"
    ".heat .day{border-left:2px solid var(--muted)}\n"
    ".heat th{font-weight:400;color:var(--muted);padding:0}\n"
    ".heat tr>:first-child{position:sticky;left:0;z-index:1;"
    "background:var(--bg)}\n"
    ".heat tbody th,.heat tfoot th{text-align:left;font-weight:700;"
    "color:var(--fg)}\n"
    ".heat td{height:18px;padding:0;text-align:center;white-space:nowrap;"
    "border:1px solid var(--bg);background:var(--zero);color:var(--ink);"
    "font-size:10.5px}\n"
    ".heat td[class^=v]{background:var(--fill)}\n"
    ".heat td.sum,.heat tfoot td,.heat thead td{background:none;"
    "color:var(--fg)}\n"
    ".heat thead td{border:0}\n"
    ".heat td.sum{text-align:right;padding-right:3px;font-weight:700}\n"
    ".heat tfoot td{color:var(--muted);font-size:10px}\n"
    "footer{margin-top:28px;font-size:12px;color:var(--muted)}\n"
    "@media (max-width:800px){.bands{width:100%;table-layout:fixed}"
    ".bands th,.bands td{padding:2px 0 2px 4px;white-space:normal}"
    ".bands tbody th{padding-left:0}.bands col.what{width:170px}}\n"
    "@media (max-width:600px){body{padding:12px 10px 24px}"
    "h1{font-size:20px}.figures{gap:4px 18px}.figures b{font-size:19px}"
    ".bands th,.bands td,.bars th,.bars td{font-size:12px}"
    ".bands col.what{width:64px}.bars td{padding-right:3px}}\n";

// Last, so that it wins: light colours on paper, whatever the screen's, and
// type that fits the narrower page.
constexpr std::string_view kPrintStyle =
    "@page{margin:12mm}\n"
    "@media print{:root{color-scheme:light;--bg:#fff;--fg:#000;--muted:#555;"
    "--line:#bbb;--zero:#ebebf0;--edge:#888;--bar:#3b528b;"
    "--total:#21908c}body{padding:0;font-size:11px}"
    "figure,svg,table,.legend{break-inside:avoid}h2,h3{break-after:avoid}"
    ".scroll{overflow:visible}.heat.heat{min-width:0;font-size:7px}"
    ".heat.days3{font-size:6px}}\n";

// How many QSO lines the charts leave out for their exchange, and which
// exchanges those lines most often have.
void appendUnmatched(std::string& out, const Tally& tally) {
  const std::uint64_t unmatched = tally.unmatched.total();
  // The counter runs one ahead of the lines it has counted, so 604 lines are held as 605 and the 1
  // comes off here.
  const std::string lines = std::to_string(tally.qsoLineCounter - 1);
  if (unmatched == 0) {
    out.append("<p class=\"unmatched\">All <b>" + lines +
               "</b> QSO lines name a W/VE state, province or section</p>\n");
    return;
  }
  out.append("<p class=\"unmatched\"><b>");
  out.append(std::to_string(unmatched));
  out.append("</b> of " + lines +
             " QSO lines name no W/VE state, province or section; their "
             "exchanges are most often: ");
  // The exchanges are text from the log and may hold a less-than sign, which would open a tag in
  // the page if it were not escaped.
  appendHtmlText(out, tally.unmatched.mostCommon(3));
  out.append("</p>\n");
}

// How many QSO lines are on bands the charts do not show, and which.
void appendOtherBands(std::string& out, const Tally& tally) {
  const OtherBands other = otherBands(tally);
  // With nothing on other bands there is no paragraph at all, unlike appendUnmatched, which then
  // says that all lines matched.
  if (other.lines == 0) return;
  out.append("<p class=\"unmatched\"><b>");
  out.append(std::to_string(other.lines));
  out.append("</b> QSO lines are on bands the charts do not show: ");
  appendHtmlText(out, other.list);
  out.append("</p>\n");
}

// Returns what names the log in the page: its station and contest where
// it names them, then its file's name, without the directory, which is of
// the user's machine and no concern of whoever the page is shown to.
std::string pageTitle(std::string_view logName, const LogFacts& facts) {
  std::string title;
  for (const std::string_view part :
       {std::string_view(facts.station), std::string_view(facts.contest)}) {
    // The separator goes after each part that is present, so without station and contest the title
    // is the file name alone; "CQ-WW-CW" and "a.log" give "CQ-WW-CW · a.log".
    if (!part.empty()) title.append(part).append(" \u00b7 ");
  }
  // Cuts after the last slash: "logs/a.log" has it at 4, so the name starts at 5. Without a slash
  // the whole name stays, and a name that ends in one leaves nothing.
  const std::size_t slash = logName.rfind('/');
  title.append(slash == std::string_view::npos ? logName
                                               : logName.substr(slash + 1));
  return title;
}

// The counted QSOs of each mode on each HF band, and on all of them last.
using ModeBands = std::array<std::array<Count, kHfBandCount + 1>, kModeCount>;

// Adds up the QSOs of each mode over the days 1 to contestDay, all hours and the states 1 to
// kKnownStateCount. A QSO held under another state index, or on a band past the HF ones, is not in
// the result.
ModeBands modeBandCounts(const Tally& tally) {
  ModeBands counts{};
  // QsoMode(m) is a plain cast, so the modes must be numbered from 0 to kModeCount - 1 without a
  // gap.
  for (std::size_t m = 0; m < kModeCount; ++m) {
    for (BandIndex b = 0; b < kHfBandCount; ++b) {
      Count total = 0;
      for (int d = 1; d <= tally.contestDay; ++d)
        for (int h = 0; h < kHoursPerDay; ++h)
          for (StateIndex s = 1; s <= kKnownStateCount; ++s)
            total += countOfMode(tally, QsoMode(m), d, h, b, s);
      counts[m][std::size_t(b)] = total;
      // The slot after the last band gathers the mode's total, which later decides whether the
      // mode is shown.
      counts[m][kHfBandCount] += total;
    }
  }
  return counts;
}

// Returns the name of `mode` in the page: its two letters, or what stands
// for none.
std::string_view modeTitle(QsoMode mode) {
  return mode == QsoMode::kNone ? std::string_view("no mode") : modeCode(mode);
}

// Writes the page's header: the title, the list of figures, the notes on lines the charts leave
// out, and the table by band. The counts by mode are worked out once and serve both the list and
// the table.
void appendHeading(std::string& out, const Tally& tally,
                   std::string_view title) {
  // One count per state, summed over the HF bands; adding them up gives the W/VE QSOs, and the
  // same array gives the states worked.
  const StateCounts all = allBandCounts(tally.bandState);
  Count counted = 0;
  for (const Count c : all) counted += c;
  const ModeBands byMode = modeBandCounts(tally);
  // Counts the modes with at least one QSO. With a single mode, its figure would only repeat the
  // total, so the list by mode needs two.
  const auto modes = std::size_t(
      std::count_if(byMode.begin(), byMode.end(),
                    [](const auto& m) { return m[kHfBandCount] != 0; }));
  out.append("<header>\n<h1>W/VE break-down of <span class=\"name\">");
  appendHtmlText(out, title);
  out.append("</span></h1>\n<ul class=\"figures\"><li><b>");
  formatInt(out, std::int64_t(tally.qsoLineCounter - 1));
  out.append("</b>QSO lines worked</li><li><b>");
  formatInt(out, counted);
  out.append("</b>W/VE QSOs counted on the HF bands</li><li><b>");
  formatInt(out, statesWorked(all));
  out.append("</b>of 64 states and provinces worked</li>");
  // Of a log of several modes, how many of those QSOs each has.
  for (std::size_t m = 0; modes > 1 && m < kModeCount; ++m) {
    // Skips a mode the log does not use; the loop as a whole does not run when `modes` is 0 or 1.
    if (byMode[m][kHfBandCount] == 0) continue;
    out.append("<li><b>");
    formatInt(out, byMode[m][kHfBandCount]);
    out.append("</b>of them ");
    out.append(modeTitle(QsoMode(m)));
    out.append("</li>");
  }
  out.append("</ul>\n");
  appendUnmatched(out, tally);
  appendOtherBands(out, tally);

  out.append(
      "<table class=\"bands\"><colgroup><col class=\"what\"></colgroup>"
      "<thead><tr><td></td>");
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    out.append("<th>");
    out.append(bandName(b));
    out.append("</th>");
  }
  out.append("<th>all</th></tr></thead>\n<tbody><tr><th>QSOs</th>");
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    Count total = 0;
    for (const Count c : bandCounts(tally.bandState, b)) total += c;
    out.append("<td>");
    formatInt(out, total);
    out.append("</td>");
  }
  out.append("<td>");
  formatInt(out, counted);
  out.append("</td></tr>\n");
  for (std::size_t m = 0; m < kModeCount; ++m) {
    // Unlike the list of figures, the table shows the row of a log's only mode too.
    if (byMode[m][kHfBandCount] == 0) continue;
    out.append("<tr><th>");
    out.append(modeTitle(QsoMode(m)));
    out.append(" QSOs</th>");
    // Each mode's array is laid out as the table's columns are, the bands first and the total
    // last, so one loop fills the row.
    for (const Count c : byMode[m]) {
      out.append("<td>");
      formatInt(out, c);
      out.append("</td>");
    }
    out.append("</tr>\n");
  }
  out.append("<tr><th>states and provinces of 64</th>");
  for (BandIndex b = 0; b < kHfBandCount; ++b) {
    out.append("<td>");
    formatInt(out, statesWorked(bandCounts(tally.bandState, b)));
    out.append("</td>");
  }
  out.append("<td>");
  // Not the sum of the cells before it: a state worked on two bands counts once here. New York on
  // two bands and California on one give 2, though the band cells add up to 3.
  formatInt(out, statesWorked(all));
  out.append("</td></tr></tbody></table>\n</header>\n");
}

// The charts of the tally by call sign, with what they count.
void appendByCallSign(std::string& out, const Tally& tally) {
  // This section stays open around both charts, which take level 3 headings below its level 2, and
  // is closed at the end of the function.
  appendSectionStart(out, {"calls", "By call sign", 2, ""});
  out.append("<p>These charts count the ");
  formatInt(out, std::int64_t(tally.callSignLines));
  out.append(
      " QSO lines with a W/VE call by the call's area, W1 to W0 by its "
      "digit, which need not be where the station is: a US call keeps its "
      "digit when its holder moves.</p>\n");
  // Needs tally.byCall to be set; renderHtmlReport tests it before the call.
  writeHtmlAreaChart(out, tally.byCall->bandState,
                     {"call-areas", "Area chart by call sign", 3, ""});
  // The ids differ from those of the charts by exchange, as an id may stand only once in a page,
  // and the suffix does the same for the names of the regions.
  writeHtmlTimeChart(
      out, *tally.byCall,
      {"call-hours", "Area time chart by call sign", 3, ", by call sign"});
  out.append("</section>\n");
}

}  // namespace

std::string renderHtmlReport(const Tally& tally, std::string_view logName,
                             const LogFacts& facts,
                             std::string_view watchUpdate) {
  const std::string title = pageTitle(logName, facts);
  std::string out;
  // Room for 131,072 characters up front spares the string repeated regrowth while pieces are
  // appended; a longer page still grows it.
  out.reserve(1 << 17);
  out.append(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<meta name=\"color-scheme\" content=\"light "
      "dark\">\n");
  // An empty `watchUpdate` means a page that does not reload. The 5 seconds here and those in the
  // sentence under the heading must stay equal.
  if (!watchUpdate.empty())
    out.append("<meta http-equiv=\"refresh\" content=\"5\">\n");
  out.append("<title>W/VE break-down of ");
  appendHtmlText(out, title);
  out.append("</title>\n<style>\n");
  out.append(kStyle);
  appendShadingStyles(out);
  // The doubled class in its .heat.heat rule weighs as much as .heat.days1 in kStyle, so the rule
  // drops the minimum width on paper only because it comes later.
  out.append(kPrintStyle);
  out.append("</style>\n</head>\n<body>\n");
  appendHeading(out, tally, title);
  if (!watchUpdate.empty()) {
    out.append("<p class=\"legend\">Updated ");
    appendHtmlText(out, watchUpdate);
    out.append(
        "; the page reloads itself every 5 seconds while vwv watches "
        "the log.</p>\n");
  }
  out.append("<main>\n");
  writeHtmlStateMaps(out, tally.bandState);
  writeHtmlAreaChart(out, tally.bandState, {"areas", "Area chart", 2, ""});
  writeHtmlTimeChart(out, tally, {"hours", "Area time chart", 2, ""});
  // Without a tally by call sign the page has no such section, not even an empty one.
  if (tally.byCall) appendByCallSign(out, tally);
  out.append(
      "</main>\n<footer>Written by vwv 0.8 from the same counts as the text "
      "report. "
      "The shades follow viridis, a sequential colour scale that readers "
      "with the common kinds of colour blindness see in the same order; "
      "grey is no QSO.</footer>\n</body>\n</html>\n");
  return out;
}

}  // namespace vwv
