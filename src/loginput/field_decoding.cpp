#include "loginput/field_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vwv {

namespace {

struct BandRow {
  std::string_view label;
  std::string_view mhz;  // the band in MHz, as data; empty for the catch-all
  // The whole MHz that a Cabrillo frequency in kHz starts with on this band;
  // 0 where it has more than two digits, or for the catch-all.
  unsigned cabrilloMhz;
  std::string_view vexoCode;
  std::string_view headerTableCode;
};

// The one table of bands: the report's labels and the codes of the layouts.
constexpr std::array<BandRow, kBandCount> kBands{{
    {"1.9", "1.9", 1, "1.9", " 1.9"},
    {"3.5", "3.5", 3, "3.5", " 3.5"},
    {"7  ", "7", 7, "7  ", "   7"},
    {"14 ", "14", 14, "14 ", "  14"},
    {"21 ", "21", 21, "21 ", "  21"},
    {"28 ", "28", 28, "28 ", "  28"},
    {"50 ", "50", 50, "50 ", "  50"},
    {"144", "144", 0, "144", " 144"},
    {"430", "430", 0, "430", " 430"},
    {"120", "1200", 0, "120", "1200"},
    {"up ", "", 0, "", "2400"},
    {"60 ", "5.3", 5, "", ""},
    {"30 ", "10.1", 10, "", ""},
    {"17 ", "18.1", 18, "", ""},
    {"12 ", "24.9", 24, "", ""},
}};

// Returns the value of the digit `c` in bases up to 16, its letters in either
// case; 16 for any other character.
std::uint32_t digitValue(char c) {
  if (isAsciiDigit(c)) return std::uint32_t(c - '0');
  const char capital = upperAscii(c);
  if (capital >= 'A' && capital <= 'F')
    return std::uint32_t(capital - 'A' + 10);
  return 16;
}

// The code of `row` for a log of `kind`; empty where it has none.
std::string_view codeOf(const BandRow& row, LogKind kind) {
  switch (kind) {
    case LogKind::kVexo:
      return row.vexoCode;
    case LogKind::kHeaderTable:
      return row.headerTableCode;
    case LogKind::kCabrillo:
    case LogKind::kAdif:
    case LogKind::kNone:
      break;
  }
  return {};
}

}  // namespace

BandIndex decodeBand(LogKind kind, std::string_view line, FieldSpan span) {
  const std::string_view code = fieldText(line, span);
  // No band has an empty code.
  if (code.empty()) return kOtherBand;
  for (std::size_t b = 0; b < kBands.size(); ++b)
    if (codeOf(kBands[b], kind) == code) return BandIndex(b);
  return kOtherBand;
}

BandIndex decodeCabrilloBandColumns(char first, char second) {
  // The blank before a frequency below 10 MHz stands for no tens.
  if ((first != ' ' && !isAsciiDigit(first)) || !isAsciiDigit(second))
    return kOtherBand;
  const unsigned tens = first == ' ' ? 0 : unsigned(first - '0');
  const unsigned whole = tens * 10 + unsigned(second - '0');
  for (std::size_t b = 0; b < kBands.size(); ++b)
    if (whole != 0 && kBands[b].cabrilloMhz == whole) return BandIndex(b);
  return kOtherBand;
}

BandIndex decodeFrequencyField(std::string_view frequency) {
  // Right-aligned in five columns, fewer than four digits leave the first
  // two blank, which is no band's code.
  if (frequency.size() != 4 && frequency.size() != 5) return kOtherBand;
  if (!std::all_of(frequency.begin(), frequency.end(), isAsciiDigit))
    return kOtherBand;
  return frequency.size() == 5
             ? decodeCabrilloBandColumns(frequency[0], frequency[1])
             : decodeCabrilloBandColumns(' ', frequency[0]);
}

std::int32_t parseIntField(std::string_view line, FieldSpan span) {
  return parseIntText(fieldText(line, span));
}

std::int32_t parseIntText(std::string_view field) {
  std::string_view text = trimBlanks(field);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint32_t base = 10;
  if (!text.empty() && (text.front() == '$' || text.front() == '%')) {
    base = text.front() == '$' ? 16 : 2;
    text.remove_prefix(1);
  }
  if (text.empty()) return -1;
  std::uint32_t magnitude = 0;
  for (const char c : text) {
    const std::uint32_t digit = digitValue(c);
    if (digit >= base) return -1;
    magnitude = magnitude * base + digit;
    if (magnitude > 32768u) return -1;  // beyond any 16-bit value
  }
  if (magnitude > (negative ? 32768u : 32767u)) return -1;
  return negative ? -std::int32_t(magnitude) : std::int32_t(magnitude);
}

std::string_view bandLabel(BandIndex index) {
  return index >= 0 && index < kBandCount ? kBands[std::size_t(index)].label
                                          : std::string_view();
}

std::string_view bandMhz(BandIndex index) {
  return index >= 0 && index < kBandCount ? kBands[std::size_t(index)].mhz
                                          : std::string_view();
}

}  // namespace vwv
