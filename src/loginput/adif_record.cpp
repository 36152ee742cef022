/*
 * Turns the field values of one ADIF record into band, day, hour, exchange and mode. For each
 * field beginField comes first, and the field it returns goes with the value: to take when it is
 * whole, or to feed for each piece and then endPieces. Both ways end in takeText, takeReceived or
 * takeNumber, which store decoded results. decode weighs these against each other at the end, so
 * BAND wins even over an earlier FREQ.
 */
#include "loginput/adif_record.h"

#include <algorithm>

#include "loginput/text_primitives.h"

namespace vwv {

namespace {

struct NamedBand {
  std::string_view name;  // as the format writes it, in small letters
  BandIndex band;
};

// Every band name of the format, sorted for the binary search. Those the
// tool does not tell apart collect in kOtherBand.
constexpr std::array<NamedBand, 33> kBandNames{{
    {"1.25cm", kOtherBand},
    {"1.25m", kOtherBand},
    {"10m", 5},
    {"12m", 14},
    {"13cm", kOtherBand},
    {"15m", 4},
    {"160m", 0},
    {"17m", 13},
    {"1mm", kOtherBand},
    {"2.5mm", kOtherBand},
    {"20m", 3},
    {"2190m", kOtherBand},
    {"23cm", 9},
    {"2m", 7},
    {"2mm", kOtherBand},
    {"30m", 12},
    {"33cm", kOtherBand},
    {"3cm", kOtherBand},
    {"40m", 2},
    {"4m", kOtherBand},
    {"4mm", kOtherBand},
    {"560m", kOtherBand},
    {"5m", kOtherBand},
    {"60m", 11},
    {"630m", kOtherBand},
    {"6cm", kOtherBand},
    {"6m", 6},
    {"6mm", kOtherBand},
    {"70cm", 8},
    {"80m", 1},
    {"8m", kOtherBand},
    {"9cm", kOtherBand},
    {"submm", kOtherBand},
}};

// The >= also catches two equal names. The order is by bytes, so 1.25m stands before 10m and 160m
// before 17m; a row out of place could make the binary search miss a name.
static_assert(std::adjacent_find(kBandNames.begin(), kBandNames.end(),
                                 [](const NamedBand& a, const NamedBand& b) {
                                   return a.name >= b.name;
                                 }) == kBandNames.end(),
              "band names must be sorted and distinct");

// The longest band name has six characters.
constexpr std::size_t kMaxBandNameLength = 6;

struct BandEdges {
  std::uint64_t low;  // in millionths of a MHz, both edges included
  std::uint64_t high;
  BandIndex band;
};

// mhz(14, 350) is 14 * 1000000 + 350 * 1000 = 14350000, the unit DecimalValue compares in.
constexpr std::uint64_t mhz(std::uint64_t whole, std::uint64_t thousandths) {
  return whole * DecimalValue::kScale + thousandths * 1000;
}

constexpr std::array<BandEdges, 14> kBandEdges{{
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
    {mhz(5, 60), mhz(5, 450), 11},
    {mhz(10, 100), mhz(10, 150), 12},
    {mhz(18, 68), mhz(18, 168), 13},
    {mhz(24, 890), mhz(24, 990), 14},
}};

// The DXCC entities whose STATE is a state or province of the table:
// Canada, Alaska, Hawaii and the USA.
bool isUsOrCanada(const DecimalValue& dxcc) {
  return dxcc.equals(1) || dxcc.equals(6) || dxcc.equals(110) ||
         dxcc.equals(291);
}

// Above every value a lookup compares with, and far from overflow.
constexpr std::uint64_t kMaxWhole = 1'000'000'000'000;
// The digits of a fraction that a DecimalValue keeps: millionths.
constexpr int kFractionDigits = 6;

// Everything but the last word of SRX_STRING and the two numbers goes the text way, kOther
// included; takeText drops what it has no case for.
bool isTextField(AdifField field) {
  return field != AdifField::kSrxString && field != AdifField::kFreq &&
         field != AdifField::kDxcc;
}

}  // namespace

// A state machine whose state outlasts the call, so a value may be split anywhere: "14.0" then
// "25" gives whole 14 and fraction 25 with three digits counted.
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
          // The cap keeps a long run of digits from overflowing, here and when millionths
          // multiplies by a million; a capped value stays above every band edge.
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
            // A digit past the sixth isn't stored, but this mark still tells 14.350000001 from
            // 14.35.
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

// "59 P" then "A" gives PA: the first piece ends inside a word, so the next one goes on with it.
void LastWord::feed(std::string_view piece) {
  // Only the end of a piece can hold the last word: from its last blank on.
  const std::string_view last = lastWord(piece);
  if (last.empty()) {
    // A piece of blanks ends the word but keeps it, as it may be the last; an empty piece changes
    // nothing.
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

void ValueHead::feed(std::string_view piece) {
  if (size_ == 0) {
    while (!piece.empty() && isBlankOrBreak(piece.front()))
      piece.remove_prefix(1);
  }
  const std::size_t take =
      std::min<std::size_t>(piece.size(), text_.size() - size_);
  std::copy_n(piece.begin(), take, text_.begin() + size_);
  size_ = std::uint8_t(size_ + take);
  cut_ = cut_ || std::any_of(piece.begin() + std::ptrdiff_t(take), piece.end(),
                             [](char c) { return !isBlankOrBreak(c); });
}

std::string_view ValueHead::text() const {
  const std::string_view head(text_.data(), size_);
  // A cut head is left untrimmed: 20m, then blanks to the end of the buffer, then more text would
  // otherwise trim down to a valid band name.
  return cut_ ? head : trimBlanks(head);
}

std::string_view lastWord(std::string_view value) {
  std::size_t end = value.size();
  while (end > 0 && isBlankOrBreak(value[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !isBlankOrBreak(value[start - 1])) --start;
  return value.substr(start, end - start);
}

bool DecimalValue::isNumber() const {
  return phase_ != Phase::kLeading && phase_ != Phase::kBad && digits_;
}

std::uint64_t DecimalValue::millionths() const {
  std::uint64_t fraction = fraction_;
  // Pads the fraction to six digits: 14.35 has fraction 35 with two digits, which becomes 350000
  // and gives 14350000.
  for (int d = fractionDigits_; d < kFractionDigits; ++d) fraction *= 10;
  return whole_ * kScale + fraction;
}

bool DecimalValue::equals(std::uint64_t whole) const {
  return isNumber() && !finer_ && millionths() == whole * kScale;
}

bool DecimalValue::within(std::uint64_t low, std::uint64_t high) const {
  const std::uint64_t v = millionths();
  // At the upper edge a digit beyond the millionths puts the value outside; at the lower edge it
  // only moves it further in.
  return isNumber() && v >= low && (v < high || (v == high && !finer_));
}

AdifField AdifRecord::beginField(AdifField field) {
  hasFields_ = true;
  // Relies on the enum's order: the fields up to kMode are decoded, those after it are not.
  if (field > AdifField::kMode) return AdifField::kOther;
  const std::uint32_t bit = std::uint32_t(1) << unsigned(field);
  if ((begun_ & bit) != 0) return AdifField::kOther;
  // Marked before the value is known, so an empty or unreadable first value still shuts out a
  // later one.
  begun_ |= bit;
  return field;
}

void AdifRecord::take(AdifField field, std::string_view value) {
  if (field == AdifField::kSrxString) {
    takeReceived(lastWord(value));
  } else if (isTextField(field)) {
    takeText(field, trimBlanks(value));
  } else {
    DecimalValue number;
    number.feed(value);
    takeNumber(field, number);
  }
}

void AdifRecord::takeText(AdifField field, std::string_view text) {
  switch (field) {
    case AdifField::kBand:
      namedBand_ = adifBandNamed(text);
      break;
    case AdifField::kQsoDate:
      // Positions count from 1: characters 7 and 8 of 20240217 give day 17.
      day_ = parseIntField(text, {7, 2});
      break;
    case AdifField::kTimeOn:
      hour_ = parseIntField(text, {1, 2});
      break;
    case AdifField::kState:
      hasState_ = !text.empty();
      state_ = lookupExchange(text);
      // Kept even when STATE is a code, since a DXCC that comes later may rule the code out.
      keepExchangeText(kStateText, text);
      break;
    case AdifField::kVeProv:
      province_ = lookupExchange(text);
      keepExchangeText(kProvinceText, text);
      break;
    case AdifField::kCall:
      callText_.keep(text);
      break;
    case AdifField::kMode:
      mode_ = modeNamed(text);
      break;
    default:
      break;
  }
}

void AdifRecord::keepExchangeText(TextRank rank, std::string_view text) {
  // Ranks rise from VE_PROV to STATE to SRX_STRING, so the order of the fields doesn't change
  // which text stays.
  if (text.empty() || rank < textRank_) return;
  textRank_ = rank;
  exchangeText_.keep(text);
}

void AdifRecord::takeReceived(std::string_view word) {
  // Its text is needed only when it is no code.
  received_ = lookupExchange(word);
  if (received_ < 0) keepExchangeText(kReceivedText, word);
}

BandIndex adifBandNamed(std::string_view name) {
  // Also keeps the copy below within its six characters.
  if (name.size() > kMaxBandNameLength) return -1;
  std::array<char, kMaxBandNameLength> small{};
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    small[i] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  }
  const std::string_view wanted(small.data(), name.size());
  const auto* row =
      std::lower_bound(kBandNames.begin(), kBandNames.end(), wanted,
                       [](const NamedBand& named, std::string_view text) {
                         return named.name < text;
                       });
  // lower_bound gives the first name not below the wanted one, so it must still be compared: 13m
  // lands on 15m and gives -1.
  return row != kBandNames.end() && row->name == wanted ? row->band : -1;
}

std::string_view adifBandName(BandIndex band) {
  // Many names share kOtherBand; without this the search would return the first of them, 1.25cm.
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
    // The text points into head_, so it must be taken before head_ is cleared for the next value.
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
    // An empty DXCC leaves the entity absent, and STATE then still counts; text such as USA is no
    // number and makes it kOther.
    entity_ = isUsOrCanada(number) ? Entity::kUsOrCanada : Entity::kOther;
  }
}

QsoFields AdifRecord::decode() const {
  StateIndex state = received_;
  if (state < 0) {
    // A STATE that is there shuts out VE_PROV even when it is no code: STATE XX with VE_PROV ON
    // gives no state. STATE WA with DXCC 150 gives none either.
    state = !hasState_                  ? province_
            : entity_ != Entity::kOther ? state_
                                        : kNoState;
  }
  QsoFields qso{namedBand_ >= 0 ? namedBand_ : frequencyBand_, day_, hour_,
                state};
  qso.mode = mode_;
  return qso;
}

}  // namespace vwv
