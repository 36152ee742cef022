/*
 * Turns the mode names found in logs into the few kinds of QsoMode, and those kinds back into
 * two-letter codes. modeNamed capitalises the name into a small buffer and searches a sorted
 * table, whose order is checked when the program is built. modeCode goes the other way and loses
 * detail: USB becomes kPhone and then PH. The codes are themselves names in the table, so reading
 * a code back gives the same mode.
 */
#include "loginput/qso_mode.h"

#include <algorithm>
#include <array>

#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// One row of the table; several names may share a mode.
struct ModeName {
  std::string_view name;  // in capitals
  QsoMode mode;
};

// Every mode name read, sorted for the binary search: Cabrillo's five, the
// text export's, and ADIF's modes and submodes; ADIF's image and voice modes
// that are no phone (SSTV, FAX, ATV, DIGITALVOICE) count as digital.
constexpr std::array kModeNames{
    ModeName{"8PSK125", QsoMode::kDigital},
    ModeName{"AM", QsoMode::kPhone},
    ModeName{"AMTORFEC", QsoMode::kDigital},
    ModeName{"ARDOP", QsoMode::kDigital},
    ModeName{"ASCI", QsoMode::kRtty},
    ModeName{"ATV", QsoMode::kDigital},
    ModeName{"BPSK31", QsoMode::kDigital},
    ModeName{"BPSK63", QsoMode::kDigital},
    ModeName{"CHIP", QsoMode::kDigital},
    ModeName{"CLO", QsoMode::kDigital},
    ModeName{"CONTESTI", QsoMode::kDigital},
    ModeName{"CW", QsoMode::kCw},
    ModeName{"DG", QsoMode::kDigital},
    ModeName{"DIGITALVOICE", QsoMode::kDigital},
    ModeName{"DOMINO", QsoMode::kDigital},
    ModeName{"DSTAR", QsoMode::kDigital},
    ModeName{"DYNAMIC", QsoMode::kDigital},
    ModeName{"FAX", QsoMode::kDigital},
    ModeName{"FM", QsoMode::kFm},
    ModeName{"FSK", QsoMode::kRtty},
    ModeName{"FSK441", QsoMode::kDigital},
    ModeName{"FST4", QsoMode::kDigital},
    ModeName{"FT4", QsoMode::kDigital},
    ModeName{"FT8", QsoMode::kDigital},
    ModeName{"HELL", QsoMode::kDigital},
    ModeName{"ISCAT", QsoMode::kDigital},
    ModeName{"JS8", QsoMode::kDigital},
    ModeName{"JT4", QsoMode::kDigital},
    ModeName{"JT44", QsoMode::kDigital},
    ModeName{"JT65", QsoMode::kDigital},
    ModeName{"JT6M", QsoMode::kDigital},
    ModeName{"JT9", QsoMode::kDigital},
    ModeName{"LSB", QsoMode::kPhone},
    ModeName{"MFSK", QsoMode::kDigital},
    ModeName{"MSK144", QsoMode::kDigital},
    ModeName{"MT63", QsoMode::kDigital},
    ModeName{"OLIVIA", QsoMode::kDigital},
    ModeName{"OPERA", QsoMode::kDigital},
    ModeName{"PAC", QsoMode::kDigital},
    ModeName{"PAX", QsoMode::kDigital},
    ModeName{"PH", QsoMode::kPhone},
    ModeName{"PKT", QsoMode::kDigital},
    ModeName{"PSK", QsoMode::kDigital},
    ModeName{"PSK125", QsoMode::kDigital},
    ModeName{"PSK2K", QsoMode::kDigital},
    ModeName{"PSK31", QsoMode::kDigital},
    ModeName{"PSK63", QsoMode::kDigital},
    ModeName{"Q15", QsoMode::kDigital},
    ModeName{"QPSK31", QsoMode::kDigital},
    ModeName{"QRA64", QsoMode::kDigital},
    ModeName{"ROS", QsoMode::kDigital},
    ModeName{"RTTY", QsoMode::kRtty},
    ModeName{"RTTYM", QsoMode::kRtty},
    ModeName{"RY", QsoMode::kRtty},
    ModeName{"SSB", QsoMode::kPhone},
    ModeName{"SSTV", QsoMode::kDigital},
    ModeName{"T10", QsoMode::kDigital},
    ModeName{"THOR", QsoMode::kDigital},
    ModeName{"THRB", QsoMode::kDigital},
    ModeName{"TOR", QsoMode::kDigital},
    ModeName{"USB", QsoMode::kPhone},
    ModeName{"V4", QsoMode::kDigital},
    ModeName{"VARA", QsoMode::kDigital},
    ModeName{"VOI", QsoMode::kDigital},
    ModeName{"WINMOR", QsoMode::kDigital},
    ModeName{"WSPR", QsoMode::kDigital},
};

// Looks for a neighbouring pair that is out of order or equal; finding none is what lets the build
// go on. The order is that of the character codes, with digits before letters and a shorter name
// before its extensions: FSK, FSK441, FST4, or JT65, JT6M, JT9. A new name has to be put in by
// that rule, or the binary search could miss rows.
static_assert(std::adjacent_find(kModeNames.begin(), kModeNames.end(),
                                 [](const ModeName& a, const ModeName& b) {
                                   return a.name >= b.name;
                                 }) == kModeNames.end(),
              "mode names must be sorted and distinct");

// The longest name of the table.
constexpr std::size_t kMaxModeName = 12;

}  // namespace

QsoMode modeNamed(std::string_view name) {
  // Keeps the copy below within its buffer. DIGITALVOICE, with 12 characters, just fits, and
  // DIGITALVOICEX is refused here. A longer name added to the table needs kMaxModeName raised as
  // well, or it is never found.
  if (name.size() > kMaxModeName) return QsoMode::kNone;
  std::array<char, kMaxModeName> capitals{};
  for (std::size_t i = 0; i < name.size(); ++i)
    capitals[i] = upperAscii(name[i]);
  // The view covers just the characters copied, so the zeros left in the buffer take no part in
  // the comparison.
  const std::string_view wanted(capitals.data(), name.size());
  const auto* row = std::lower_bound(
      kModeNames.begin(), kModeNames.end(), wanted,
      [](const ModeName& m, std::string_view text) { return m.name < text; });
  // The search gives the first row not less than the text, which need not be a match: DI lands on
  // DIGITALVOICE and must yield kNone. XX sorts after the last row, so the end has to be ruled out
  // before the row is read.
  return row != kModeNames.end() && row->name == wanted ? row->mode
                                                        : QsoMode::kNone;
}

std::string_view modeCode(QsoMode mode) {
  // Without a default label, a compiler that warns of unhandled enumerators can point here when a
  // mode is added.
  switch (mode) {
    case QsoMode::kCw:
      return "CW";
    case QsoMode::kPhone:
      return "PH";
    case QsoMode::kFm:
      return "FM";
    case QsoMode::kRtty:
      return "RY";
    case QsoMode::kDigital:
      return "DG";
    case QsoMode::kNone:
      break;
  }
  return {};
}

}  // namespace vwv
