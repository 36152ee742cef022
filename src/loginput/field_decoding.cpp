#include "loginput/field_decoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace vwv {

namespace {

struct BandRow {
  std::string_view label;
  std::string_view mhz;  // the band in MHz, as data; empty for the catch-all
  std::string_view vexoCode;
  std::string_view headerTableCode;
};

// The one table of bands: the report's labels and the codes of the column
// layouts; Cabrillo frequencies are read by their whole MHz below.
constexpr std::array<BandRow, kBandCount> kBands{{
    {"1.9", "1.9", "1.9", " 1.9"},
    {"3.5", "3.5", "3.5", " 3.5"},
    {"7  ", "7", "7  ", "   7"},
    {"14 ", "14", "14 ", "  14"},
    {"21 ", "21", "21 ", "  21"},
    {"28 ", "28", "28 ", "  28"},
    {"50 ", "50", "50 ", "  50"},
    {"144", "144", "144", " 144"},
    {"430", "430", "430", " 430"},
    {"120", "1200", "120", "1200"},
    {"up ", "", "", "2400"},
}};

// Returns the band whose MHz, cut to a whole number, is `whole`;
// kOtherBand when none is.
BandIndex bandOfWholeMhz(unsigned whole) {
  for (std::size_t b = 0; b < kBands.size(); ++b) {
    const std::string_view mhz = kBands[b].mhz;
    unsigned value = 0;
    const auto [stop, error] =
        std::from_chars(mhz.data(), mhz.data() + mhz.size(), value);
    if (error == std::errc() && value == whole) return BandIndex(b);
  }
  return kOtherBand;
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
  return bandOfWholeMhz(tens * 10 + unsigned(second - '0'));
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
  int base = 10;
  if (!text.empty() && (text.front() == '$' || text.front() == '%')) {
    base = text.front() == '$' ? 16 : 2;
    text.remove_prefix(1);
  }
  // Read unsigned, so that from_chars takes no sign of its own after ours.
  std::uint32_t magnitude = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
  if (error != std::errc() || stop != end) return -1;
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
