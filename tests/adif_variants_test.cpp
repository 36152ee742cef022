// ADIF logs as the ways exporters write them, run whole in memory: each way
// must give the console and the report that the log gives as a contest
// logger writes it, and those its Cabrillo twin gives, all but the file type
// on the console and the report's logfile= line. The logs are the twins of
// the real contest logs beside the repository, when they are there, and a
// small log of the project's own, written both ways here.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/exit_status.h"
#include "driver/memory_file_system.h"
#include "driver/run.h"
#include "loginput/exchange_table.h"
#include "tests/test_files.h"

namespace vwv {
namespace {

struct RunResult {
  std::string console;
  std::string report;
};

// Runs vwv on `log` named `name`; the run must complete.
RunResult runLog(const std::string& name, const std::string& log) {
  MemoryFileSystem files;
  files.files[name] = log;
  StringByteSink console;
  MemoryByteSource input("");
  EXPECT_EQ(runVwv(name, {console, input, files}), kExitComplete) << name;
  return {console.text, files.files[name.substr(0, name.size() - 4) + ".vwv"]};
}

// Drops the lines of `text` that hold `part`.
std::string withoutLinesHolding(const std::string& text,
                                std::string_view part) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(part) == std::string::npos) kept += line + "\n";
  }
  return kept;
}

// A piece of an ADIF log: text between tags, or a tag with its data.
struct AdifPiece {
  bool tag = false;
  bool specifier = false;
  std::string name;  // of a tag, as written
  std::string type;  // of a specifier, empty when it has none
  std::string text;  // the text, or the specifier's data
};

AdifPiece textPiece(std::string text) {
  AdifPiece piece;
  piece.text = std::move(text);
  return piece;
}

AdifPiece specifier(std::string name, std::string data) {
  AdifPiece piece;
  piece.tag = piece.specifier = true;
  piece.name = std::move(name);
  piece.text = std::move(data);
  return piece;
}

bool isNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Splits a well-formed log into its pieces.
std::vector<AdifPiece> splitAdif(const std::string& log) {
  std::vector<AdifPiece> pieces;
  std::size_t pos = 0;
  while (pos < log.size()) {
    const std::size_t open = log.find('<', pos);
    if (open != pos) {
      const std::size_t end = open == std::string::npos ? log.size() : open;
      pieces.push_back(textPiece(log.substr(pos, end - pos)));
      pos = end;
      continue;
    }
    std::size_t at = open + 1;
    while (at < log.size() && isNameCharacter(log[at])) ++at;
    AdifPiece piece;
    piece.tag = true;
    piece.name = log.substr(open + 1, at - open - 1);
    if (log.at(at) == ':') {
      piece.specifier = true;
      const std::size_t close = log.find('>', at);
      const std::string length = log.substr(at + 1, close - at - 1);
      const std::size_t colon = length.find(':');
      if (colon != std::string::npos) piece.type = length.substr(colon + 1);
      piece.text = log.substr(close + 1, std::stoul(length.substr(0, colon)));
      at = close + piece.text.size();
    }
    pos = at + 1;
    pieces.push_back(piece);
  }
  return pieces;
}

std::string joinAdif(const std::vector<AdifPiece>& pieces) {
  std::string log;
  for (const AdifPiece& piece : pieces) {
    if (!piece.tag) {
      log += piece.text;
    } else if (!piece.specifier) {
      log += "<" + piece.name + ">";
    } else {
      log += "<" + piece.name + ":" + std::to_string(piece.text.size()) +
             (piece.type.empty() ? "" : ":" + piece.type) + ">" + piece.text;
    }
  }
  return log;
}

std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// SRX_STRING made STATE and DXCC, as general logbooks write them: STATE only
// for a state or province, and DXCC for the entity it lies in.
std::string stateAndDxcc(const std::string& log) {
  std::vector<AdifPiece> pieces;
  for (const AdifPiece& piece : splitAdif(log)) {
    if (upper(piece.name) != "SRX_STRING") {
      pieces.push_back(piece);
      continue;
    }
    const std::string code = piece.text.substr(piece.text.rfind(' ') + 1);
    const StateIndex state = lookupExchange(code);
    if (state == kNoState) {
      pieces.push_back(specifier("DXCC", "100"));  // Argentina
      continue;
    }
    const char* dxcc = state == 50 ? "6" : state == 51 ? "110" : "291";
    if (state >= 52 && state <= kKnownStateCount) dxcc = "1";
    pieces.push_back(specifier("STATE", code));
    pieces.push_back(textPiece(" "));
    pieces.push_back(specifier("DXCC", dxcc));
  }
  return joinAdif(pieces);
}

// Tags in lower case and CR LF line ends.
std::string lowerCaseAndCrLf(const std::string& log) {
  std::vector<AdifPiece> pieces = splitAdif(log);
  for (AdifPiece& piece : pieces) {
    for (char& c : piece.name)
      c = char(std::tolower(static_cast<unsigned char>(c)));
    if (piece.tag) continue;
    std::string text;
    for (const char c : piece.text)
      text += c == '\n' ? "\r\n" : std::string(1, c);
    piece.text = text;
  }
  return joinAdif(pieces);
}

// No header, every record on one line, names in mixed case and a byte order
// mark.
std::string oneLineMixedCaseBom(const std::string& log) {
  std::vector<AdifPiece> pieces = splitAdif(log);
  std::erase_if(pieces,
                [seenHeaderEnd = false](const AdifPiece& piece) mutable {
                  const bool header = !seenHeaderEnd;
                  seenHeaderEnd = seenHeaderEnd || upper(piece.name) == "EOH";
                  return header;
                });
  for (AdifPiece& piece : pieces) {
    if (!piece.tag) piece.text = " ";
    for (std::size_t i = 0; i < piece.name.size(); ++i) {
      const auto c = static_cast<unsigned char>(piece.name[i]);
      piece.name[i] = char(i % 2 ? std::tolower(c) : std::toupper(c));
    }
  }
  return "\xEF\xBB\xBF" + joinAdif(pieces);
}

struct AdifChange {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};

const AdifChange kChanges[] = {
    {"STATE and DXCC instead of SRX_STRING", stateAndDxcc},
    {"lower-case tags and CR LF", lowerCaseAndCrLf},
    {"no header, one line, mixed-case names and a byte order mark",
     oneLineMixedCaseBom},
};

// The twin `adif` must count as its Cabrillo log `cabrillo` does, and so
// must every change of it.
void expectTwinsCountAlike(const std::string& name, const std::string& adif,
                           const std::string& cabrillo) {
  const RunResult expected = runLog(name + ".log", cabrillo);
  const std::string expectedConsole =
      withoutLinesHolding(expected.console, "file type");
  const std::string expectedReport =
      withoutLinesHolding(expected.report, "logfile=");
  ASSERT_NE(expected.console.find("\r\nfile type = Cabrillo\r\n"),
            std::string::npos)
      << name;
  std::vector<std::pair<std::string, std::string>> logs = {{"as it is", adif}};
  for (const AdifChange& change : kChanges)
    logs.emplace_back(change.name, change.apply(adif));
  for (const auto& [how, log] : logs) {
    const RunResult run = runLog(name + ".adi", log);
    EXPECT_NE(run.console.find("\r\nfile type = ADIF\r\n"), std::string::npos)
        << name << ", " << how;
    EXPECT_EQ(withoutLinesHolding(run.console, "file type"), expectedConsole)
        << name << ", " << how;
    EXPECT_TRUE(withoutLinesHolding(run.report, "logfile=") == expectedReport)
        << name << ", " << how;
  }
}

// The project's own log, both ways: a contest that starts at 12:00 on the
// 17th and runs into a third day, on every charted band, with provinces,
// Alaska and Hawaii, an exchange in lower case and one of no state.
struct OwnQso {
  int khz;
  const char* band;
  const char* date;  // YYYY-MM-DD
  const char* time;  // HHMM
  const char* call;
  const char* exch;
};

constexpr OwnQso kOwnQsos[] = {
    {14025, "20m", "2024-02-17", "1200", "W1AW", "CT"},
    {14031, "20m", "2024-02-17", "1201", "K2XX", "NY"},
    {21040, "15m", "2024-02-17", "1305", "VE3ABC", "ON"},
    {28050, "10m", "2024-02-17", "1530", "KL7XX", "AK"},
    {7030, "40m", "2024-02-18", "0210", "KH6YY", "HI"},
    {3525, "80m", "2024-02-18", "0415", "VY2ZZ", "PE"},
    {1830, "160m", "2024-02-18", "0530", "W3ABC", "md"},
    {14010, "20m", "2024-02-18", "1159", "EA8XX", "DX"},
    {14012, "20m", "2024-02-18", "1200", "N6AA", "CA"},
    {50100, "6m", "2024-02-18", "1800", "W5XX", "TX"},
    {7010, "40m", "2024-02-19", "0100", "VE7AB", "BC"},
    {21010, "15m", "2024-02-19", "1300", "W0AA", "MN"},
};

std::string ownCabrillo() {
  std::string log = "START-OF-LOG: 3.0\r\nCALLSIGN: 8P9ZZ\r\n";
  for (const OwnQso& q : kOwnQsos) {
    log += "QSO: " + std::to_string(q.khz) + " CW " + q.date + " " + q.time +
           " 8P9ZZ 599 100 " + q.call + " 599 " + q.exch + "\r\n";
  }
  return log + "END-OF-LOG:\r\n";
}

std::string field(std::string_view name, const std::string& value) {
  return "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" +
         value + " ";
}

std::string ownAdif() {
  std::string log = "ADIF export\n<ADIF_VER:5>3.1.4\n<EOH>\n";
  for (const OwnQso& q : kOwnQsos) {
    std::string date = q.date;
    std::erase(date, '-');
    std::string mhz = std::to_string(q.khz / 1000) + "." +
                      std::to_string(1000 + q.khz % 1000).substr(1);
    log += field("CALL", q.call) + field("QSO_DATE", date) +
           field("TIME_ON", q.time) + field("BAND", q.band) +
           field("FREQ", mhz) + field("MODE", "CW") +
           field("SRX_STRING", std::string("599 ") + q.exch) + "<EOR>\n";
  }
  return log;
}

TEST(AdifTwins, OwnLogCountsAsItsCabrilloTwinWrittenEveryWay) {
  expectTwinsCountAlike("own", ownAdif(), ownCabrillo());
}

// The twins of the real contest logs beside the repository, which a clone
// may lack.
TEST(AdifTwins, RealTwinsCountAsTheirCabrilloLogsWrittenEveryWay) {
  const std::filesystem::path shared = sourcePath("../shared");
  if (!std::filesystem::is_directory(shared / "adif"))
    GTEST_SKIP() << shared / "adif"
                 << " is not there";
  int twins = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(shared / "real-logs")) {
    if (entry.path().extension() != ".log") continue;
    const std::string name = entry.path().stem().string();
    const std::filesystem::path adif = shared / "adif" / (name + ".adi");
    if (!std::filesystem::exists(adif)) continue;
    expectTwinsCountAlike(name, readFile(adif).value_or(""),
                          readFile(entry.path()).value_or(""));
    ++twins;
  }
  EXPECT_GT(twins, 0) << "no twins in " << shared / "adif";
}

}  // namespace
}  // namespace vwv
