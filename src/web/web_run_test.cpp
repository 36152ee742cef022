/*
 * Drives the module as the page does, through one helper that fills the buffers, runs the tool and
 * collects the texts. The tests check the exit status, the order of the texts, a name that looks
 * like an option, and that a second run keeps nothing of the first.
 */
#include "web/web_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "driver/exit_status.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

struct PageRun {
  int status;
  std::vector<std::string> texts;  // every text the run gives back, in order
};

// Makes the page's calls for the log `name` with `bytes`.
PageRun runAsPage(std::string_view name, std::string_view bytes) {
  char* const* places = vwvPrepare(name.size(), bytes.size());
  std::memcpy(places[0], name.data(), name.size());
  std::memcpy(places[1], bytes.data(), bytes.size());
  PageRun run{vwvRun(), {}};
  // Null ends the list. Each text is copied, since the next vwvPrepare frees the bytes behind it.
  for (std::size_t i = 0; const WebBytes* text = vwvText(i); ++i)
    run.texts.emplace_back(text->data, text->size);
  return run;
}

TEST(WebRun, GivesBackTheConsoleThenEachFileWrittenBesideTheLog) {
  const PageRun run = runAsPage("sample_cabrillo.log",
                                readSourceFile("examples/sample_cabrillo.log"));
  EXPECT_EQ(run.status, kExitComplete);
  // Console and errors, then a name and bytes for each of three files: 2 + 3 * 2 = 8.
  ASSERT_EQ(run.texts.size(), 8u);
  EXPECT_NE(run.texts[0].find("HTML filename=sample_cabrillo.html\r\n"),
            std::string::npos);
  // Its 6 m QSO and the one of no band known.
  EXPECT_EQ(run.texts[1],
            "vwv: 2 QSO lines are on bands the charts do not show; 6 m (1), "
            "another or no band (1)\r\n");
  // Names sit at 2, 4 and 6 in sorted order, each followed by its file's bytes.
  EXPECT_EQ(run.texts[2], "sample_cabrillo.csv");
  EXPECT_EQ(run.texts[4], "sample_cabrillo.html");
  EXPECT_EQ(run.texts[6], "sample_cabrillo.vwv");
  EXPECT_EQ(run.texts[7], readSourceFile("tests/data/sample_cabrillo.vwv"));
}

TEST(WebRun, ANameLikeAnOptionIsTheLogsName) {
  const PageRun run =
      runAsPage("--help.log", readSourceFile("examples/sample_cabrillo.log"));
  EXPECT_EQ(run.status, kExitComplete);
  ASSERT_EQ(run.texts.size(), 8u);
  EXPECT_EQ(run.texts[6], "--help.vwv");
}

TEST(WebRun, ANewLogForgetsTheRunBefore) {
  runAsPage("a.log", readSourceFile("examples/sample_cabrillo.log"));
  const PageRun run = runAsPage("b.log", "no log layout here\r\n");
  EXPECT_EQ(run.status, kExitStopped);
  // Console and errors alone: this run wrote no file, and those of a.log are gone.
  ASSERT_EQ(run.texts.size(), 2u);
  EXPECT_NE(run.texts[0].find(" file type = unknown ! \r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace vwv
