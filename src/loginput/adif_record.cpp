#include "loginput/adif_record.h"

#include <algorithm>

namespace vwv {

namespace {

// The longest band name has six characters.
constexpr std::size_t kMaxBandNameLength = 7;

// A text of at most kMaxBandNameLength characters in lower case and its
// length, in one number.
constexpr std::uint64_t bandKey(std::string_view name) {
  std::uint64_t key = 0;
  for (const char c : name) {
    key = key << 8 | std::uint8_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return std::uint64_t(name.size()) << 56 | key;
}

struct NamedBand {
  std::string_view name;
  BandIndex band;
};

// Every band name of the format; those the tool does not tell apart collect
// in kOtherBand.
constexpr std::array<NamedBand, 33> kBandNames{{
    {"160m", 0},
    {"80m", 1},
    {"40m", 2},
    {"20m", 3},
    {"15m", 4},
    {"10m", 5},
    {"6m", 6},
    {"2m", 7},
    {"70cm", 8},
    {"23cm", 9},
    {"2190m", kOtherBand},
    {"630m", kOtherBand},
    {"560m", kOtherBand},
    {"60m", kOtherBand},
    {"30m", kOtherBand},
    {"17m", kOtherBand},
    {"12m", kOtherBand},
    {"8m", kOtherBand},
    {"5m", kOtherBand},
    {"4m", kOtherBand},
    {"1.25m", kOtherBand},
    {"33cm", kOtherBand},
    {"13cm", kOtherBand},
    {"9cm", kOtherBand},
    {"6cm", kOtherBand},
    {"3cm", kOtherBand},
    {"1.25cm", kOtherBand},
    {"6mm", kOtherBand},
    {"4mm", kOtherBand},
    {"2.5mm", kOtherBand},
    {"2mm", kOtherBand},
    {"1mm", kOtherBand},
    {"submm", kOtherBand},
}};

// The band names, each at the slot a multiplicative hash of its key gives,
// the factor chosen at compile time so that no two share a slot. Looked up
// for nearly every record: the bands of a log come in no order, and a
// switch over the names, a tree of guesses, cost an eighth of the time of a
// log of a million records.
struct AdifBandIndex {
  static constexpr int kSlotBits = 7;
  std::uint64_t factor = 0;  // 0 while no factor without collisions is found
  std::array<std::uint64_t, std::size_t{1} << kSlotBits> keys{};
  std::array<BandIndex, std::size_t{1} << kSlotBits> bands{};

  constexpr std::size_t slotOf(std::uint64_t key) const {
    return std::size_t((key * factor) >> (64 - kSlotBits));
  }
};

constexpr AdifBandIndex buildAdifBandIndex() {
  for (std::uint64_t attempt = 1; attempt < 10000; ++attempt) {
    AdifBandIndex index;
    index.factor = (attempt * 0x9E3779B97F4A7C15u) | 1;
    bool placed = true;
    for (const NamedBand& named : kBandNames) {
      const std::uint64_t key = bandKey(named.name);
      const std::size_t slot = index.slotOf(key);
      placed = placed && index.keys[slot] == 0;
      index.keys[slot] = key;
      index.bands[slot] = named.band;
    }
    if (placed) return index;
  }
  return {};
}

constexpr AdifBandIndex kAdifBandIndex = buildAdifBandIndex();
static_assert(kAdifBandIndex.factor != 0, "the band names need a slot each");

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
  // Only the empty name has the key of an empty slot.
  if (name.empty() || name.size() > kMaxBandNameLength) return -1;
  const std::uint64_t key = bandKey(name);
  const std::size_t slot = kAdifBandIndex.slotOf(key);
  return kAdifBandIndex.keys[slot] == key ? kAdifBandIndex.bands[slot] : -1;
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
    received_ = lookupAdifCode(words_.word());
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
                                        : StateIndex(-1);
  }
  return {namedBand_ >= 0 ? namedBand_ : frequencyBand_, day_, hour_, state};
}

}  // namespace vwv
