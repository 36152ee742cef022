#include "loginput/complete_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

TEST(CompleteLogPart, EndsAtTheLastLineEndOrRecordEnd) {
  static const struct {
    const char* log;
    std::size_t complete;
  } kCases[] = {
      {"", 0},
      {"START-OF-LOG: 3.0", 0},
      {"START-OF-LOG: 3.0\r\nQSO: 14025 CW", 19},
      {"START-OF-LOG: 3.0\r\nQSO: 14025 CW\r", 33},  // LF may follow
      {"vExo for Windows 5\nline\n", 24},
      {"<CALL:4>K3", 0},
      {"<CALL:4>K3LR<EOR><CALL:2>W1", 17},
      {"<CALL:4>K3LR<eor>\r\n<CALL:4>W1AW<Eor>", 36},
      // An <EOR> inside a value ends nothing, nor one in a value that runs
      // past the end.
      {"<CALL:4>K3LR<EOR><COMMENT:7>x <EOR>y", 17},
      {"<CALL:4>K3LR<EOR><COMMENT:20>x <EOR>", 17},
      {"<CALL:4>K3LR<EOR><COMMENT:7:S>x <EOR><EOR>", 42},
      // Tags that are none are text, and the scan goes on after them.
      {"<CALL:4>K3LR<EOR><COMMENT:x<EOR>", 32},
      {"<CALL:4>K3LR<EOR><:3>abc<EOR>", 29},
      {"<CALL:4>K3LR<EOR><CALL:3:SX<EOR>", 32},
      // Only the header is complete.
      {"by hand <PROGRAMID:5>vwv<>\r\n<EOH>\r\n<CALL:4>K3", 33},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(completeLogPart(c.log), c.complete) << "Log: " << c.log;
}

// The records of `log` as the tool reads them, each as one text.
std::vector<std::string> records(std::string_view log) {
  MemoryByteSource source(log);
  LogInput input(source);
  std::vector<std::string> texts;
  QsoFields qso{};
  while (input.qsos() != nullptr && input.qsos()->next(qso))
    texts.push_back(std::to_string(qso.band) + "/" + std::to_string(qso.day) +
                    "/" + std::to_string(qso.hour) + "/" +
                    std::to_string(qso.state) + "/" + std::string(qso.exch));
  return texts;
}

// Every first part of an ADIF log, cut anywhere, is counted up to its last
// record that ended: those records are the whole log's, each read whole.
TEST(CompleteLogPart, KeepsEveryEndedRecordOfAnAdifLogCutAnywhere) {
  const std::vector<std::string> kRecords = {
      "<CALL:4>K3LR <BAND:3>20m <QSO_DATE:8>20240217 <TIME_ON:4>1305 "
      "<STATE:2>PA <eor>",
      "\r\n<CALL:4>W1AW <COMMENT:13>says <EOR> ok<BAND:3>40m "
      "<QSO_DATE:8>20240217 <TIME_ON:4>1400 <SRX_STRING:5>59 CT <EOR>",
      "\r\n<CALL:4>VE3X\r\n<BAND:3>15m\r\n<QSO_DATE:8>20240218\r\n"
      "<TIME_ON:4>0010\r\n<VE_PROV:2>ON\r\n<EoR>",
      "\r\n<CALL:4:S>N5XX <BAND:3:E>10m <STATE:2>TX<EOR>",
  };
  std::string log = "by hand <ADIF_VER:5>3.1.0 <PROGRAMID:3>vwv\r\n<EOH>";
  std::vector<std::size_t> recordEnds;
  for (const std::string& record : kRecords) {
    log += record;
    recordEnds.push_back(log.size());
  }
  const std::vector<std::string> whole = records(log);
  ASSERT_EQ(whole.size(), kRecords.size());
  for (std::size_t n = 0; n <= log.size(); ++n) {
    const std::string_view part = std::string_view(log).substr(0, n);
    const std::vector<std::string> counted =
        records(part.substr(0, completeLogPart(part)));
    std::size_t ended = 0;
    while (ended < recordEnds.size() && recordEnds[ended] <= n) ++ended;
    ASSERT_EQ(counted.size(), ended) << "Cut after " << n << " bytes";
    EXPECT_TRUE(std::equal(counted.begin(), counted.end(), whole.begin()))
        << "Cut after " << n << " bytes";
  }
}

}  // namespace
}  // namespace vwv
