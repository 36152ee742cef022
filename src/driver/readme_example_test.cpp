// Keeps the examples of README.md and doc/*.md true: every block marked
// "<!-- verbatim: log|console|report|help|csv -->" must appear, whole lines
// and byte for byte apart from CR LF, in a fresh run of the README's first
// command on the sample log, in the --help text, or in the CSV of a run with
// --csv.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

constexpr std::string_view kLogName = "examples/sample_cabrillo.log";
constexpr std::string_view kReportName = "examples/sample_cabrillo.vwv";
constexpr std::string_view kCsvName = "examples/sample_cabrillo.csv";
constexpr std::string_view kMarker = "<!-- verbatim: ";

// The README shows lines with LF alone.
std::string withLf(std::string_view text) {
  std::string lf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf.push_back(text[i]);
  }
  return lf;
}

struct QuotedBlock {
  std::string source;  // "log", "console" or "report"
  std::string text;    // its lines, each ending in LF
  std::string where;   // the document and line of the marker
};

// Returns the documents that quote the tool: the README and doc/*.md, as
// paths below the source tree.
std::vector<std::string> documents() {
  std::vector<std::string> names = {"README.md"};
  for (const auto& entry :
       std::filesystem::directory_iterator(sourcePath("doc")))
    if (entry.path().extension() == ".md")
      names.push_back("doc/" + entry.path().filename().string());
  std::sort(names.begin() + 1, names.end());
  return names;
}

// Returns the fenced blocks of the document `name` that directly follow a
// marker line.
std::vector<QuotedBlock> quotedBlocks(const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in{readSourceFile(name)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  std::vector<QuotedBlock> blocks;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& marker = lines[i];
    if (marker.rfind(kMarker, 0) != 0) continue;
    QuotedBlock block;
    const std::string rest = marker.substr(kMarker.size());
    block.source = rest.substr(0, rest.find(' '));
    block.where = name + ":" + std::to_string(i + 1);
    std::size_t j = i + 1;
    EXPECT_TRUE(j < lines.size() && lines[j].rfind("```", 0) == 0)
        << block.where << ": no fenced block after the marker";
    for (++j; j < lines.size() && lines[j] != "```"; ++j)
      block.text += lines[j] + "\n";
    blocks.push_back(block);
    i = j;
  }
  return blocks;
}

TEST(ReadmeExample, QuotesAFreshRunOfTheSampleVerbatim) {
  const std::string log = readSourceFile(kLogName);
  MemoryFileSystem files;
  files.files[std::string(kLogName)] = log;
  StringByteSink console;
  MemoryByteSource input("");
  ASSERT_EQ(runVwv(std::string(kLogName), {console, input, files}),
            kExitComplete);
  MemoryFileSystem csvFiles;
  csvFiles.files[std::string(kLogName)] = log;
  StringByteSink csvConsole;
  ASSERT_EQ(runVwv(std::string(kLogName), {csvConsole, input, csvFiles},
                   {.csv = true}),
            kExitComplete);
  const std::map<std::string, std::string> fresh = {
      {"log", withLf(log)},
      {"console", withLf(console.text)},
      {"report", withLf(files.files[std::string(kReportName)])},
      {"help", withLf(helpText())},
      {"csv", withLf(csvFiles.files[std::string(kCsvName)])},
  };

  std::set<std::string> quoted;
  for (const std::string& name : documents()) {
    for (const QuotedBlock& block : quotedBlocks(name)) {
      const auto source = fresh.find(block.source);
      ASSERT_NE(source, fresh.end())
          << block.where << ": unknown source " << block.source;
      quoted.insert(block.source);
      // Anchored at a line start; the block's last LF anchors its end.
      EXPECT_NE(("\n" + source->second).find("\n" + block.text),
                std::string::npos)
          << block.where << ": this " << block.source
          << " block is not in a fresh run:\n"
          << block.text << "The fresh " << block.source << " is:\n"
          << source->second;
    }
  }
  EXPECT_EQ(quoted.size(), fresh.size())
      << "README.md and doc/ must quote the sample log, its console, its "
         "report, the help and the CSV";
}

}  // namespace
}  // namespace vwv
