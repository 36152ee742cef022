#include "loginput/adif_record.h"

#include <algorithm>

namespace vwv {

namespace {

struct NamedBand {
  std::string_view name;  // as the format writes it, in small letters
  BandIndex band;
};

// Every band name of the format, shortest first; among names of one length
// the charted bands come first, as logs mostly name them. Those the tool
// does not tell apart collect in kOtherBand.
constexpr std::array<NamedBand, 33> kBandNames{{
    {"6m", 6},
    {"2m", 7},
    {"4m", kOtherBand},
    {"5m", kOtherBand},
    {"8m", kOtherBand},
    {"10m", 5},
    {"15m", 4},
    {"20m", 3},
    {"40m", 2},
    {"80m", 1},
    {"12m", kOtherBand},
    {"17m", kOtherBand},
    {"1mm", kOtherBand},
    {"2mm", kOtherBand},
    {"30m", kOtherBand},
    {"3cm", kOtherBand},
    {"4mm", kOtherBand},
    {"60m", kOtherBand},
    {"6cm", kOtherBand},
    {"6mm", kOtherBand},
    {"9cm", kOtherBand},
    {"160m", 0},
    {"70cm", 8},
    {"23cm", 9},
    {"13cm", kOtherBand},
    {"33cm", kOtherBand},
    {"560m", kOtherBand},
    {"630m", kOtherBand},
    {"1.25m", kOtherBand},
    {"2.5mm", kOtherBand},
    {"2190m", kOtherBand},
    {"submm", kOtherBand},
    {"1.25cm", kOtherBand},
}};

static_assert(std::is_sorted(kBandNames.begin(), kBandNames.end(),
                             [](const NamedBand& a, const NamedBand& b) {
                               return a.name.size() < b.name.size();
                             }),
              "band names must be sorted by length");

// The longest band name has six characters.
constexpr std::size_t kMaxBandNameLength = kBandNames.back().name.size();

// Where the names of each length start in kBandNames; the names of length n
// are the rows from kFirstOfLength[n] to kFirstOfLength[n + 1].
constexpr std::array<std::size_t, kMaxBandNameLength + 2> kFirstOfLength = [] {
  std::array<std::size_t, kMaxBandNameLength + 2> first{};
  for (std::size_t length = 0; length < first.size(); ++length) {
    first[length] = std::size_t(std::count_if(
        kBandNames.begin(), kBandNames.end(),
        [length](const NamedBand& b) { return b.name.size() < length; }));
  }
  return first;
}();

// Returns true when `name` is two digits and "m" in either case.
constexpr bool isTwoDigitMetres(std::string_view name) {
  return name.size() == 3 && isAsciiDigit(name[0]) && isAsciiDigit(name[1]) &&
         (name[2] == 'm' || name[2] == 'M');
}

constexpr std::size_t twoDigitIndex(std::string_view name) {
  return std::size_t(name[0] - '0') * 10 + std::size_t(name[1] - '0');
}

// The band of each name of two digits and "m", by its digits, made from the
// names above: nearly every BAND of a log is one of 10m to 80m, which its
// digits find here at once, where the search's branches would follow a
// log's bands, which come in no order.
constexpr std::array<BandIndex, 100> kTwoDigitBands = [] {
  std::array<BandIndex, 100> bands{};
  bands.fill(-1);
  for (const NamedBand& named : kBandNames) {
    if (isTwoDigitMetres(named.name))
      bands[twoDigitIndex(named.name)] = named.band;
  }
  return bands;
}();

struct BandEdges {
  std::uint64_t low;  // in millionths of a MHz, both edges included
  std::uint64_t high;
  BandIndex band;
};

constexpr std::uint64_t mhz(std::uint64_t whole, std::uint64_t thousandths) {
  return whole * DecimalValue::kScale + thousandths * 1000;
}

constexpr std::array<BandEdges, 10> kBandEdges{{
    {mhz(1, 800), mhz(2, 0), 0},
    {mhz(3, 500), mhz(4, 0), 1},
    {mhz(7, 0), mhz(7, 300), 2},
    {mhz(14, 0), mhz(14, 350), 3},
    {mhz(21, 0), mhz(21, 450), 4},
    {mhz(28, 0), mhz(29, 700), 5},
    {mhz(50, 0), mhz(54, 0), 6},
    {mhz(144, 0), mhz(148, 0), 7},
    {mhz(420, 0), mhz(450, 0), 8},
    {mhz(1240, 0), mhz(1300, 0), 9},
}};

// The DXCC entities whose STATE is a state or province of the table:
// Canada, Alaska, Hawaii and the USA.
bool isUsOrCanada(const DecimalValue& dxcc) {
  return dxcc.equals(1) || dxcc.equals(6) || dxcc.equals(110) ||
         dxcc.equals(291);
}

bool isTextField(AdifField field) {
  return field != AdifField::kSrxString && field != AdifField::kFreq &&
         field != AdifField::kDxcc;
}

}  // namespace

void DecimalValue::feed(std::string_view piece) {
  for (const char c : piece) {
    const bool digit = c >= '0' && c <= '9';
    switch (phase_) {
      case Phase::kLeading:
        if (isBlankOrBreak(c)) break;
        phase_ = Phase::kWhole;
        [[fallthrough]];
      case Phase::kWhole:
        if (digit) {
          digits_ = true;
          whole_ = std::min(whole_ * 10 + std::uint64_t(c - '0'), kMaxWhole);
        } else if (c == '.') {
          phase_ = Phase::kFraction;
        } else {
          phase_ = isBlankOrBreak(c) ? Phase::kTrailing : Phase::kBad;
        }
        break;
      case Phase::kFraction:
        if (digit) {
          digits_ = true;
          if (fractionDigits_ < kFractionDigits) {
            fraction_ = fraction_ * 10 + std::uint32_t(c - '0');
            ++fractionDigits_;
          } else if (c != '0') {
            finer_ = true;
          }
        } else {
          phase_ = isBlankOrBreak(c) ? Phase::kTrailing : Phase::kBad;
        }
        break;
      case Phase::kTrailing:
        if (!isBlankOrBreak(c)) phase_ = Phase::kBad;
        break;
      case Phase::kBad:
        return;
    }
  }
}

void LastWord::feed(std::string_view piece) {
  // Only the end of a piece can hold the last word: from its last blank on.
  const std::string_view last = lastWord(piece);
  if (last.empty()) {
    if (!piece.empty()) inWord_ = false;
    return;
  }
  const auto start = std::size_t(last.data() - piece.data());
  if (start > 0 || !inWord_) size_ = 0;  // a new word
  const std::size_t take =
      std::min<std::size_t>(last.size(), text_.size() - size_);
  std::copy_n(last.begin(), take, text_.begin() + size_);
  size_ = std::uint8_t(size_ + take);
  inWord_ = start + last.size() == piece.size();
}

BandIndex adifBandNamed(std::string_view name) {
  if (isTwoDigitMetres(name)) return kTwoDigitBands[twoDigitIndex(name)];
  std::array<char, kMaxBandNameLength> small{};
  if (name.size() > small.size()) return -1;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    small[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  for (std::size_t row = kFirstOfLength[name.size()];
       row < kFirstOfLength[name.size() + 1]; ++row) {
    const std::string_view band = kBandNames[row].name;
    std::size_t i = 0;
    while (i < band.size() && band[i] == small[i]) ++i;
    if (i == band.size()) return kBandNames[row].band;
  }
  return -1;
}

std::string_view adifBandName(BandIndex band) {
  if (band == kOtherBand) return {};
  const auto* row = std::find_if(
      kBandNames.begin(), kBandNames.end(),
      [band](const NamedBand& named) { return named.band == band; });
  return row == kBandNames.end() ? std::string_view() : row->name;
}

BandIndex bandOfFrequency(const DecimalValue& mhz) {
  for (const BandEdges& edges : kBandEdges) {
    if (mhz.within(edges.low, edges.high)) return edges.band;
  }
  return kOtherBand;
}

void AdifRecord::takeNumber(AdifField field, std::string_view value) {
  DecimalValue number;
  number.feed(value);
  takeNumber(field, number);
}

void AdifRecord::feed(AdifField field, std::string_view piece) {
  if (field == AdifField::kSrxString) {
    words_.feed(piece);
  } else if (isTextField(field)) {
    head_.feed(piece);
  } else {
    number_.feed(piece);
  }
}

void AdifRecord::endPieces(AdifField field) {
  if (field == AdifField::kSrxString) {
    takeReceived(words_.word());
    words_ = {};
  } else if (isTextField(field)) {
    takeText(field, head_.text());
    head_ = {};
  } else {
    takeNumber(field, number_);
    number_ = {};
  }
}

void AdifRecord::takeNumber(AdifField field, const DecimalValue& number) {
  if (field == AdifField::kFreq) {
    frequencyBand_ = bandOfFrequency(number);
  } else if (!number.empty()) {
    entity_ = isUsOrCanada(number) ? Entity::kUsOrCanada : Entity::kOther;
  }
}

QsoFields AdifRecord::decode() const {
  StateIndex state = received_;
  if (state < 0) {
    state = !hasState_                  ? province_
            : entity_ != Entity::kOther ? state_
                                        : kNoState;
  }
  return {namedBand_ >= 0 ? namedBand_ : frequencyBand_, day_, hour_, state};
}

}  // namespace vwv
