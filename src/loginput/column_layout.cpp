#include "loginput/column_layout.h"

namespace vwv {

namespace {

// Returns the layout of `kind` when it is the same for every log of that
// kind; null for a header table, whose columns its header line gives.
const ColumnLayout* fixedLayout(LogKind kind) {
  switch (kind) {
    case LogKind::kVexo:
      return &kVexoLayout;
    case LogKind::kCabrillo:
      return &kCabrilloLayout;
    case LogKind::kHeaderTable:
    case LogKind::kAdif:
    case LogKind::kNone:
      break;
  }
  return nullptr;
}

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
  if (const ColumnLayout* fixed = fixedLayout(kind)) return *fixed;
  if (kind == LogKind::kHeaderTable) return headerTableLayout(signature);
  return std::nullopt;
}

}  // namespace vwv
