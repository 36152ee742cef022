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

// The band of each whole MHz below 100, read from the table: a Cabrillo
// frequency in kHz, right-aligned in five columns, starts with its band's
// whole MHz (" 7", "07", "14"). kOtherBand where no band starts.
constexpr std::array<BandIndex, 100> kBandOfWholeMhz = [] {
  std::array<BandIndex, 100> bands{};
  bands.fill(kOtherBand);
  for (std::size_t b = 0; b < kBands.size(); ++b) {
    const std::string_view mhz = kBands[b].mhz;
    std::size_t whole = 0;
    for (std::size_t i = 0; i < mhz.size() && isAsciiDigit(mhz[i]); ++i)
      whole = whole * 10 + std::size_t(mhz[i] - '0');
    if (!mhz.empty() && whole < bands.size()) bands[whole] = BandIndex(b);
  }
  return bands;
}();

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
  const int tens = first == ' ' ? 0 : first - '0';
  const int ones = second - '0';
  if (tens < 0 || tens > 9 || ones < 0 || ones > 9) return kOtherBand;
  return kBandOfWholeMhz[std::size_t(tens) * 10 + std::size_t(ones)];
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

namespace {

// parseIntField's reading of a field that is not two digits.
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

}  // namespace

std::int32_t parseIntField(std::string_view line, FieldSpan span) {
  const std::string_view field = fieldText(line, span);
  // Days and hours are two digits, whose value needs no more rules.
  if (field.size() == 2 && isAsciiDigit(field[0]) && isAsciiDigit(field[1]))
    return (field[0] - '0') * 10 + (field[1] - '0');
  return parseIntText(field);
}

bool isQsoLine(LogKind kind, std::string_view line) {
  switch (kind) {
    case LogKind::kVexo:
    case LogKind::kHeaderTable:
      return true;
    case LogKind::kCabrillo:
      return line.size() >= 4 && upperAscii(line[0]) == 'Q' &&
             upperAscii(line[1]) == 'S' && upperAscii(line[2]) == 'O' &&
             line[3] == ':';
    case LogKind::kAdif:  // its records are no lines
    case LogKind::kNone:
      break;
  }
  return false;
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
