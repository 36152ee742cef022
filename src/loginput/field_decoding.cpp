#include "loginput/field_decoding.h"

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
