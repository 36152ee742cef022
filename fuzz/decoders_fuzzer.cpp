// Decodes the fuzzer's bytes as one log line of every kind, with the fixed
// layouts and with a layout derived from the same bytes as a column header,
// and checks that every result stays in its range, that the template test
// agrees with its rule read column by column, that the split of a Cabrillo
// line gives what a plain split into a list of fields gives, at every
// length of the line, and that the call area of any text is a row of the
// area table or none.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "callsign/call_area.h"
#include "callsign/call_form.h"
#include "callsign/call_rule.h"
#include "loginput/cabrillo_line.h"
#include "loginput/column_layout.h"
#include "loginput/column_line.h"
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

// The fields of a Cabrillo QSO line by the plainest means: a list of every
// field after the tag, and the rule for the exchange applied to it.
vwv::CabrilloFields referenceSplit(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t pos = std::min<std::size_t>(4, line.size());
  while (pos < line.size()) {
    const std::size_t start = pos;
    while (pos < line.size() && !vwv::isBlank(line[pos])) ++pos;
    if (pos > start) fields.push_back(line.substr(start, pos - start));
    if (pos < line.size()) ++pos;
  }
  const std::size_t count = fields.size();
  fields.resize(std::max<std::size_t>(count, 4));
  vwv::CabrilloFields split{fields[0], fields[2], fields[3], {}, {}, fields[1]};
  if (count > 4) {
    const std::string_view last = fields[count - 1];
    split.exch =
        count >= 11 && (last == "0" || last == "1") ? fields[count - 2] : last;
  }
  for (std::size_t i = 5; i < count && split.call.empty(); ++i)
    if (vwv::hasCallSignForm(fields[i])) split.call = fields[i];
  return split;
}

// The same fields at the same places of the line.
bool sameFields(const vwv::CabrilloFields& a, const vwv::CabrilloFields& b) {
  const auto same = [](std::string_view x, std::string_view y) {
    return x == y && (x.empty() || x.data() == y.data());
  };
  return same(a.frequency, b.frequency) && same(a.date, b.date) &&
         same(a.time, b.time) && same(a.exch, b.exch) && same(a.call, b.call) &&
         same(a.mode, b.mode);
}

// The band of a frequency field by its definition: the digits right-aligned
// in the template's five columns.
vwv::BandIndex referenceFrequencyBand(std::string_view frequency) {
  if (frequency.size() > 5) return vwv::kOtherBand;
  std::array<char, 5> columns;
  columns.fill(' ');
  for (std::size_t i = 0; i < frequency.size(); ++i) {
    if (frequency[i] < '0' || frequency[i] > '9') return vwv::kOtherBand;
    columns[5 - frequency.size() + i] = frequency[i];
  }
  return vwv::decodeCabrilloBandColumns(columns[0], columns[1]);
}

// The call area of `text`: none, or a row of the area table.
void requireAreaOrNone(std::string_view text) {
  const vwv::Area* area = vwv::callAreaOf(text);
  require(area == nullptr ||
          (area >= vwv::kAreaTable.data() &&
           area < vwv::kAreaTable.data() + vwv::kAreaTable.size()));
  require(!vwv::hasCallSignForm(text) ||
          (text.size() >= 3 && text.size() <= vwv::kMaxCallLength));
}

void checkFields(vwv::LogKind kind, const vwv::ColumnLayout& layout,
                 std::string_view line) {
  const vwv::QsoFields qso = kind == vwv::LogKind::kCabrillo
                                 ? vwv::decodeCabrilloLine(line)
                                 : vwv::decodeColumnLine(kind, layout, line);
  require(qso.band >= 0 && qso.band < vwv::kBandCount);
  require(qso.day >= -32768 && qso.day <= 32767);
  require(qso.hour >= -32768 && qso.hour <= 32767);
  require(qso.state == vwv::kNoState ||
          (qso.state >= 1 && qso.state <= vwv::kKnownStateCount));
  require(qso.state == vwv::kNoState || vwv::stateLabel(qso.state).size() == 3);
  require(vwv::bandLabel(qso.band).size() == 3);
  require(within(qso.call, line));
  requireAreaOrNone(qso.call);
  (void)vwv::isCabrilloQsoLine(line);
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
    const vwv::StateIndex state = vwv::lookupExchange(vwv::trimBlanks(field));
    require(state == vwv::kNoState ||
            (state >= 1 && state <= vwv::kKnownStateCount));
  }

  for (std::size_t length = 0; length <= line.size(); ++length) {
    const std::string_view cut = line.substr(0, length);
    const vwv::CabrilloFields reference = referenceSplit(cut);
    require(sameFields(vwv::splitCabrilloFields(cut), reference));
    require(vwv::decodeFrequencyField(reference.frequency) ==
            referenceFrequencyBand(reference.frequency));
  }
  require(vwv::decodeFrequencyField(line.substr(0, size % 8)) ==
          referenceFrequencyBand(line.substr(0, size % 8)));
  for (std::size_t length = 0; length <= 16 && length <= line.size(); ++length)
    requireAreaOrNone(line.substr(0, length));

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
