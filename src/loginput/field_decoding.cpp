#include "loginput/field_decoding.h"

#include <array>

namespace vwv {

namespace {

struct BandRow {
  std::string_view label;
  std::string_view vexoCode;
  std::array<std::string_view, 2> cabrilloCodes;
  std::string_view headerTableCode;
};

// The one table of bands: the report's labels and every kind's codes.
// Cabrillo codes are the first two characters of the frequency in kHz.
constexpr std::array<BandRow, kBandCount> kBands{{
    {"1.9", "1.9", {" 1", "01"}, " 1.9"},
    {"3.5", "3.5", {" 3", "03"}, " 3.5"},
    {"7  ", "7  ", {" 7", "07"}, "   7"},
    {"14 ", "14 ", {"14", ""}, "  14"},
    {"21 ", "21 ", {"21", ""}, "  21"},
    {"28 ", "28 ", {"28", ""}, "  28"},
    {"50 ", "50 ", {"50", ""}, "  50"},
    {"144", "144", {"", ""}, " 144"},
    {"430", "430", {"", ""}, " 430"},
    {"120", "120", {"", ""}, "1200"},
    {"up ", "", {"", ""}, "2400"},
}};

bool matchesBand(LogKind kind, const BandRow& row, std::string_view text) {
  switch (kind) {
    case LogKind::kVexo:
      return text == row.vexoCode;
    case LogKind::kCabrillo:
      return text == row.cabrilloCodes[0] || text == row.cabrilloCodes[1];
    case LogKind::kHeaderTable:
      return text == row.headerTableCode;
    case LogKind::kNone:
      break;
  }
  return false;
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

}  // namespace

std::int32_t parseIntField(std::string_view line, FieldSpan span) {
  std::string_view text = trimBlanks(fieldText(line, span));
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && (text.front() == '$' || text.front() == '%')) {
    base = text.front() == '$' ? 16 : 2;
    text.remove_prefix(1);
  }
  if (text.empty()) return -1;
  std::int32_t magnitude = 0;
  for (const char c : text) {
    const int digit = digitValue(c);
    if (digit >= base) return -1;
    magnitude = magnitude * base + digit;
    if (magnitude > 32768) return -1;
  }
  const std::int32_t value = negative ? -magnitude : magnitude;
  return value > 32767 ? -1 : value;
}

bool isQsoLine(LogKind kind, std::string_view line) {
  switch (kind) {
    case LogKind::kVexo:
    case LogKind::kHeaderTable:
      return true;
    case LogKind::kCabrillo:
      return line.size() >= 4 && upper(line[0]) == 'Q' &&
             upper(line[1]) == 'S' && upper(line[2]) == 'O' && line[3] == ':';
    case LogKind::kNone:
      break;
  }
  return false;
}

BandIndex decodeBand(LogKind kind, std::string_view line, FieldSpan span) {
  const std::string_view text = fieldText(line, span);
  if (text.empty()) return kOtherBand;  // no band has an empty code
  for (BandIndex b = 0; b < kBandCount; ++b) {
    if (matchesBand(kind, kBands[std::size_t(b)], text)) return b;
  }
  return kOtherBand;
}

BandIndex decodeFrequencyField(std::string_view frequency) {
  constexpr std::size_t kColumns = 5;
  if (frequency.size() > kColumns) return kOtherBand;
  std::array<char, kColumns> columns{};
  columns.fill(' ');
  std::size_t to = kColumns - frequency.size();
  for (const char c : frequency) {
    if (c < '0' || c > '9') return kOtherBand;
    columns[to++] = c;
  }
  return decodeBand(LogKind::kCabrillo, {columns.data(), kColumns}, {1, 2});
}

std::string_view bandLabel(BandIndex index) {
  return index >= 0 && index < kBandCount ? kBands[std::size_t(index)].label
                                          : std::string_view();
}

}  // namespace vwv
