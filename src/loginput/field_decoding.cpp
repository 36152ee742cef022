#include "loginput/field_decoding.h"

#include <array>
#include <cstdint>

namespace vwv {

namespace {

struct BandRow {
  std::string_view label;
  std::string_view mhz;  // the band in MHz, as data; empty for the catch-all
  std::string_view vexoCode;
  std::array<std::string_view, 2> cabrilloCodes;
  std::string_view headerTableCode;
};

// The one table of bands: the report's labels and every kind's codes.
// Cabrillo codes are the first two characters of the frequency in kHz.
constexpr std::array<BandRow, kBandCount> kBands{{
    {"1.9", "1.9", "1.9", {" 1", "01"}, " 1.9"},
    {"3.5", "3.5", "3.5", {" 3", "03"}, " 3.5"},
    {"7  ", "7", "7  ", {" 7", "07"}, "   7"},
    {"14 ", "14", "14 ", {"14", ""}, "  14"},
    {"21 ", "21", "21 ", {"21", ""}, "  21"},
    {"28 ", "28", "28 ", {"28", ""}, "  28"},
    {"50 ", "50", "50 ", {"50", ""}, "  50"},
    {"144", "144", "144", {"", ""}, " 144"},
    {"430", "430", "430", {"", ""}, " 430"},
    {"120", "1200", "120", {"", ""}, "1200"},
    {"up ", "", "", {"", ""}, "2400"},
}};

// Places `code` of `kind` in `index`; false when its slot is taken or it is
// too long.
constexpr bool placeBandCode(BandCodeIndex& index, LogKind kind,
                             std::string_view code, BandIndex band) {
  if (code.empty()) return true;  // the row has no code for this kind
  if (code.size() > kMaxBandCodeLength) return false;
  const std::uint64_t key = bandKey(kind, code);
  const std::size_t slot = bandSlot(key, index.factor);
  if (index.keys[slot] != 0) return false;
  index.keys[slot] = key;
  index.bands[slot] = band;
  return true;
}

constexpr BandCodeIndex buildBandCodeIndex() {
  for (std::uint64_t attempt = 1; attempt < 1000; ++attempt) {
    BandCodeIndex index;
    index.factor = (attempt * 0x9E3779B97F4A7C15u) | 1;
    bool placed = true;
    for (std::size_t b = 0; b < kBands.size() && placed; ++b) {
      const BandRow& row = kBands[b];
      const auto band = BandIndex(b);
      placed = placeBandCode(index, LogKind::kVexo, row.vexoCode, band) &&
               placeBandCode(index, LogKind::kCabrillo, row.cabrilloCodes[0],
                             band) &&
               placeBandCode(index, LogKind::kCabrillo, row.cabrilloCodes[1],
                             band) &&
               placeBandCode(index, LogKind::kHeaderTable, row.headerTableCode,
                             band);
    }
    if (placed) return index;
  }
  return {};
}

}  // namespace

constexpr BandCodeIndex kBandCodeIndex = buildBandCodeIndex();
static_assert(kBandCodeIndex.factor != 0,
              "band codes must be distinct within a kind and short");

constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  for (std::size_t c = 0; c < values.size(); ++c) {
    values[c] = c >= '0' && c <= '9'   ? std::uint8_t(c - '0')
                : c >= 'A' && c <= 'F' ? std::uint8_t(c - 'A' + 10)
                : c >= 'a' && c <= 'f' ? std::uint8_t(c - 'a' + 10)
                                       : 99;
  }
  return values;
}();

std::int32_t parseIntText(std::string_view field) {
  // One pass over the field: blanks, sign, base mark, digits, blanks. This
  // reads the trimmed field as a whole without trimming it first.
  const char* c = field.data();
  const char* const end = c + field.size();
  while (c != end && isTrimmed(*c)) ++c;
  if (c == end) return -1;
  bool negative = false;
  int base = 10;
  // A field that starts with a decimal digit, the common case, has no sign
  // and no base mark to look for.
  if (kDigitValues[std::uint8_t(*c)] >= 10) {
    negative = *c == '-';
    if (*c == '+' || *c == '-') ++c;
    if (c != end && (*c == '$' || *c == '%')) base = *c++ == '$' ? 16 : 2;
    if (c == end || kDigitValues[std::uint8_t(*c)] >= base) return -1;
  }
  std::int32_t magnitude = 0;
  for (; c != end && kDigitValues[std::uint8_t(*c)] < base; ++c) {
    magnitude = magnitude * base + kDigitValues[std::uint8_t(*c)];
    if (magnitude > 32768) return -1;
  }
  while (c != end && isTrimmed(*c)) ++c;
  if (c != end) return -1;
  const std::int32_t value = negative ? -magnitude : magnitude;
  return value > 32767 ? -1 : value;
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

std::string_view bandMhz(BandIndex index) {
  return index >= 0 && index < kBandCount ? kBands[std::size_t(index)].mhz
                                          : std::string_view();
}

}  // namespace vwv
