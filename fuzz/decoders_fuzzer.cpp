// Decodes the fuzzer's bytes as one log line of every kind, with the fixed
// layouts and with a layout derived from the same bytes as a column header,
// checks that every result stays in its range, and that each decoder's fast
// path gives what its general path gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "loginput/cabrillo_fields.h"
#include "loginput/column_layout.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_fields.h"
#include "loginput/text_primitives.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// True when `part` lies inside `whole`, as a cut of it must.
bool within(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() &&
          part.data() + part.size() <= whole.data() + whole.size());
}

// The template test as its rule reads, column by column.
bool plainTemplateTest(std::string_view line) {
  if (line.size() < 74) return false;
  const auto blank = [line](std::size_t column) {
    return vwv::isBlank(line[column - 1]);
  };
  for (std::size_t column = 15; column <= 24; ++column) {
    if (blank(column)) return false;
  }
  return blank(14) && blank(25) && blank(73) && !blank(74);
}

void checkFields(vwv::LogKind kind, const vwv::ColumnLayout& layout,
                 std::string_view line) {
  const vwv::QsoFields qso = vwv::decodeQsoLine(kind, layout, line);
  require(qso.band >= 0 && qso.band < vwv::kBandCount);
  require(qso.day >= -32768 && qso.day <= 32767);
  require(qso.hour >= -32768 && qso.hour <= 32767);
  require(qso.state == -1 ||
          (qso.state >= 1 && qso.state <= vwv::kKnownStateCount));
  require(qso.state == -1 || vwv::stateLabel(qso.state).size() == 3);
  require(vwv::bandLabel(qso.band).size() == 3);
  (void)vwv::isQsoLine(kind, line);
  require(vwv::isOnCabrilloTemplate(line) == plainTemplateTest(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::string_view line = all.substr(0, vwv::kMaxLineLength);

  const std::string_view trimmed = vwv::trimBlanks(line);
  require(within(trimmed, line));
  require(vwv::prefixAgree(line, trimmed.substr(0, 0)));
  require(vwv::prefixAgree(line, line.substr(0, size % 7)));
  for (std::size_t i = 0; i + 4 <= all.size() && i < 16; i += 4) {
    // Any span, negative starts and widths included.
    const vwv::FieldSpan span{
        std::int16_t(std::uint16_t(data[i] | data[i + 1] << 8)),
        std::int16_t(std::uint16_t(data[i + 2] | data[i + 3] << 8))};
    const std::string_view field = vwv::fieldText(line, span);
    require(within(field, line));
    require(span.width < 0 || field.size() <= std::size_t(span.width));
    const std::int32_t value = vwv::parseIntField(line, span);
    require(value >= -32768 && value <= 32767);
    require(value == vwv::parseIntText(field));  // the fast path agrees
    const vwv::StateIndex state = vwv::lookupState(line, span);
    require(state == -1 || (state >= 1 && state <= vwv::kKnownStateCount));
    require(state == vwv::lookupTrimmedCode(vwv::trimBlanks(field)));
  }

  for (const vwv::LogKind kind :
       {vwv::LogKind::kVexo, vwv::LogKind::kCabrillo,
        vwv::LogKind::kHeaderTable, vwv::LogKind::kNone}) {
    const std::optional<vwv::ColumnLayout> layout =
        vwv::buildLayout(kind, line);
    require(layout.has_value() == (kind != vwv::LogKind::kNone));
    if (layout) checkFields(kind, *layout, line);
  }
  return 0;
}
