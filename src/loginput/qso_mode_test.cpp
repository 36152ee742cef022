#include "loginput/qso_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "loginput/cabrillo_line.h"
#include "loginput/column_layout.h"
#include "loginput/column_line.h"
#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"

namespace vwv {
namespace {

// The mode a name gives, read back through a decoded line or record of
// every layout.
struct Case {
  const char* name;
  const char* code;
};
const Case kCases[] = {
    {"CW", "CW"},  {"cw", "CW"},    {"PH", "PH"},     {"SSB", "PH"},
    {"USB", "PH"}, {"LSB", "PH"},   {"AM", "PH"},     {"FM", "FM"},
    {"RY", "RY"},  {"RTTY", "RY"},  {"DG", "DG"},     {"FT8", "DG"},
    {"ft4", "DG"}, {"PSK31", "DG"}, {"OLIVIA", "DG"}, {"JT65", "DG"},
    {"DI", ""},    {"", ""},        {"XX", ""},       {"DIGITALVOICEX", ""},
};

// Returns the mode of the one QSO that `log` holds.
std::string modeOfLog(const std::string& log) {
  MemoryByteSource source(log);
  LogInput input(source);
  QsoFields qso{};
  EXPECT_TRUE(input.qsos() != nullptr && input.qsos()->next(qso)) << log;
  return std::string(modeCode(qso.mode));
}

TEST(QsoMode, NamesReadAsTheContestWorldWritesThem) {
  for (const Case& c : kCases) {
    const std::string name = c.name;
    EXPECT_EQ(modeCode(modeNamed(name)), c.code) << name;
    // Cabrillo off the template, by its second field.
    if (!name.empty() && name.size() <= 6) {
      EXPECT_EQ(modeCode(decodeCabrilloLine("QSO: 14025 " + name +
                                            " 2024-02-17 0002 K1A 599 CT "
                                            "W1AW 599 MA")
                             .mode),
                c.code)
          << name;
    }
    // On the template and in the text export: the mode's columns.
    if (name.size() <= 2) {
      std::string line =
          "QSO: 14025 CW 2024-02-17 0002 8P9ZZ         599 100    W1XQV       "
          "  599 CT     0";
      line.replace(11, 2, (name + "  ").substr(0, 2));
      EXPECT_EQ(modeCode(decodeCabrilloLine(line).mode), c.code) << name;
    }
    if (name.size() <= 4) {
      std::string line =
          "2024-03-02 00:01 K1ZVQ        59          59  NH      *     *     "
          "14   SSB ";
      line.replace(71, 4, (name + "    ").substr(0, 4));
      EXPECT_EQ(
          modeCode(decodeColumnLine(LogKind::kVexo, kVexoLayout, line).mode),
          c.code)
          << name;
    }
    // ADIF's MODE.
    EXPECT_EQ(modeOfLog("<EOH><BAND:3>20m<MODE:" + std::to_string(name.size()) +
                        ">" + name + "<EOR>"),
              c.code)
        << name;
  }
}

}  // namespace
}  // namespace vwv
