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
        if (isTrimmed(c)) break;
        phase_ = Phase::kWhole;
        [[fallthrough]];
      case Phase::kWhole:
        if (digit) {
          digits_ = true;
          whole_ = std::min(whole_ * 10 + std::uint64_t(c - '0'), kMaxWhole);
        } else if (c == '.') {
          phase_ = Phase::kFraction;
        } else {
          phase_ = isTrimmed(c) ? Phase::kTrailing : Phase::kBad;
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
          phase_ = isTrimmed(c) ? Phase::kTrailing : Phase::kBad;
        }
        break;
      case Phase::kTrailing:
        if (!isTrimmed(c)) phase_ = Phase::kBad;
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
  if (name.size() > kMaxBandNameLength) return -1;
  switch (bandKey(name)) {
    case bandKey("160m"):
      return 0;
    case bandKey("80m"):
      return 1;
    case bandKey("40m"):
      return 2;
    case bandKey("20m"):
      return 3;
    case bandKey("15m"):
      return 4;
    case bandKey("10m"):
      return 5;
    case bandKey("6m"):
      return 6;
    case bandKey("2m"):
      return 7;
    case bandKey("70cm"):
      return 8;
    case bandKey("23cm"):
      return 9;
    // Every other band name of the format.
    case bandKey("2190m"):
    case bandKey("630m"):
    case bandKey("560m"):
    case bandKey("60m"):
    case bandKey("30m"):
    case bandKey("17m"):
    case bandKey("12m"):
    case bandKey("8m"):
    case bandKey("5m"):
    case bandKey("4m"):
    case bandKey("1.25m"):
    case bandKey("33cm"):
    case bandKey("13cm"):
    case bandKey("9cm"):
    case bandKey("6cm"):
    case bandKey("3cm"):
    case bandKey("1.25cm"):
    case bandKey("6mm"):
    case bandKey("4mm"):
    case bandKey("2.5mm"):
    case bandKey("2mm"):
    case bandKey("1mm"):
    case bandKey("submm"):
      return kOtherBand;
    default:
      return -1;
  }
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
