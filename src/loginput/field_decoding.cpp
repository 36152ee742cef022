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

// The tens of MHz that each character of a frequency's first column gives:
// a digit its value, and the blank before a frequency below 10 MHz 0; more
// than 9 for any other character. Read from a table, as logs mix
// frequencies of four and five digits from line to line, on which a branch
// would be mispredicted.
constexpr std::array<std::uint8_t, 256> kTensOfMhz = [] {
  std::array<std::uint8_t, 256> tens{};
  tens.fill(0xFF);
  tens[' '] = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    tens[std::uint8_t(digit)] = std::uint8_t(digit - '0');
  return tens;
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
  const std::uint8_t tens = kTensOfMhz[std::uint8_t(first)];
  if (tens > 9 || !isAsciiDigit(second)) return kOtherBand;
  return kBandOfWholeMhz[std::size_t(tens) * 10 + std::size_t(second - '0')];
}

BandIndex decodeFrequencyField(std::string_view frequency) {
  // Right-aligned in five columns, fewer than four digits leave the first
  // two blank, which is no band's code.
  const std::size_t size = frequency.size();
  if (size != 4 && size != 5) return kOtherBand;
  // The first and the last four characters are every character of either
  // length.
  const char* const lastFour = frequency.data() + size - 4;
  if (!isAsciiDigit(frequency[0]) ||
      !std::all_of(lastFour, lastFour + 4, isAsciiDigit))
    return kOtherBand;
  // Five digits start with the tens of MHz, four with the units. Logs mix
  // the two lengths from line to line, so the tens are a product rather
  // than a branch, which would be mispredicted.
  const std::size_t tens = std::size_t(frequency[0] - '0') * (size - 4);
  return kBandOfWholeMhz[tens * 10 + std::size_t(lastFour[0] - '0')];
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
