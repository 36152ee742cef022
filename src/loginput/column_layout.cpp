#include "loginput/column_layout.h"

namespace vwv {

namespace {

constexpr ColumnLayout kVexoLayout{
    .band = {67, 3},
    .callsign = {18, 10},
    .day = {9, 2},
    .hour = {12, 2},
    .multi = {55, 1},
    .flag2 = {61, 1},
    .date = {1, 10},
    .mode = {72, 4},
    .sent = {31, 3},
    .rcvd = {43, 3},
    .time = {12, 5},
    .mon = {6, 2},
    .exch = {47, 3},
};

// The columns of the contest's 80-column QSO line template.
constexpr ColumnLayout kCabrilloLayout{
    .band = {6, 2},
    .callsign = {56, 10},
    .day = {23, 2},
    .hour = {26, 2},
    .multi = kAbsentSpan,
    .flag2 = kAbsentSpan,
    .date = {15, 10},
    .mode = {12, 2},
    .sent = {45, 3},
    .rcvd = {70, 3},
    .time = {26, 4},
    .mon = {20, 2},
    .exch = {74, 6},
};

// Each header word names its column by the word's last character.
ColumnLayout headerTableLayout(std::string_view header) {
  auto at = [header](std::string_view word, int offset, int width) {
    return FieldSpan{std::int16_t(headerWordEnd(header, word) + offset),
                     std::int16_t(width)};
  };
  return {
      .band = at("MHz", -3, 4),
      .callsign = at("callsign", -8, 10),
      .day = at("day", -1, 2),
      .hour = at("time", -3, 2),
      .multi = at("multi", 0, 1),
      .flag2 = kAbsentSpan,
      .date = kAbsentSpan,
      .mode = at("mode", -2, 3),
      .sent = at("sent", -7, 3),
      .rcvd = at("rcvd", -7, 3),
      .time = at("time", -3, 4),
      .mon = at("mon", -1, 2),
      .exch = kAbsentSpan,
  };
}

}  // namespace

std::int16_t headerWordEnd(std::string_view header, std::string_view word) {
  const std::size_t found = header.find(word);
  const std::size_t column = found == std::string_view::npos ? 0 : found + 1;
  return std::int16_t(column + word.size() - 1);
}

std::optional<ColumnLayout> buildLayout(LogKind kind,
                                        std::string_view signature) {
  switch (kind) {
    case LogKind::kVexo:
      return kVexoLayout;
    case LogKind::kCabrillo:
      return kCabrilloLayout;
    case LogKind::kHeaderTable:
      return headerTableLayout(signature);
    case LogKind::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace vwv
