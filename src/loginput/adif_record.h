#ifndef VWV_LOGINPUT_ADIF_RECORD_H_
#define VWV_LOGINPUT_ADIF_RECORD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_fields.h"
#include "loginput/text_primitives.h"

namespace vwv {

// The fields of an ADIF record that the tally counts by, then those that
// only tell a log apart; every other field is skipped.
enum class AdifField : std::uint8_t {
  kBand,
  kFreq,
  kQsoDate,
  kTimeOn,
  kSrxString,
  kState,
  kDxcc,
  kVeProv,
  kStationCallsign,
  kOperator,
  kContestId,
  kOther,
};

// The head of a field value that comes in pieces: its characters from the
// first one that is not a blank (TAB, LF, CR, space) on, up to kCapacity of
// them, and whether any but blanks come after those.
template <std::uint8_t kCapacity>
class ValueHead {
 public:
  void feed(std::string_view piece) {
    if (size_ == 0) {
      while (!piece.empty() && isBlankOrBreak(piece.front()))
        piece.remove_prefix(1);
    }
    const std::size_t take =
        std::min<std::size_t>(piece.size(), kCapacity - size_);
    std::copy_n(piece.begin(), take, text_.begin() + size_);
    size_ = std::uint8_t(size_ + take);
    cut_ =
        cut_ || std::any_of(piece.begin() + std::ptrdiff_t(take), piece.end(),
                            [](char c) { return !isBlankOrBreak(c); });
  }

  // Returns the value trimmed of blanks when it has at most kCapacity
  // characters so trimmed; its first kCapacity characters otherwise.
  std::string_view text() const {
    const std::string_view head(text_.data(), size_);
    return cut_ ? head : trimBlanks(head);
  }

 private:
  std::array<char, kCapacity> text_{};
  std::uint8_t size_ = 0;
  bool cut_ = false;
};

// Returns the last blank-separated word of `value`.
inline std::string_view lastWord(std::string_view value) {
  std::size_t end = value.size();
  while (end > 0 && isBlankOrBreak(value[end - 1])) --end;
  std::size_t start = end;
  while (start > 0 && !isBlankOrBreak(value[start - 1])) --start;
  return value.substr(start, end - start);
}

// The characters an exchange's text is kept to: one more than the longest
// text handed over whole.
inline constexpr std::size_t kKeptExchangeText = kMaxExchangeText + 1;

// The last blank-separated word of a field value that comes in pieces, up
// to kKeptExchangeText characters.
class LastWord {
 public:
  void feed(std::string_view piece);
  // Returns the last word, or its beginning when it is longer.
  std::string_view word() const { return {text_.data(), size_}; }

 private:
  std::array<char, kKeptExchangeText> text_{};
  std::uint8_t size_ = 0;
  bool inWord_ = false;
};

// A field value read as a decimal number as its pieces come: digits with at
// most one point among them, blanks around. It is kept to millionths, with a
// mark for any non-zero digit beyond.
class DecimalValue {
 public:
  void feed(std::string_view piece);

  // Returns true when the value holds nothing but blanks.
  bool empty() const { return phase_ == Phase::kLeading; }
  // Returns true when the value is a number equal to `whole`.
  bool equals(std::uint64_t whole) const {
    return isNumber() && !finer_ && millionths() == whole * kScale;
  }
  // Returns true when the value is a number from `low` to `high` millionths,
  // both included.
  bool within(std::uint64_t low, std::uint64_t high) const {
    const std::uint64_t v = millionths();
    return isNumber() && v >= low && (v < high || (v == high && !finer_));
  }

  static constexpr std::uint64_t kScale = 1'000'000;

 private:
  enum class Phase : std::uint8_t {
    kLeading,
    kWhole,
    kFraction,
    kTrailing,
    kBad
  };
  // Above every value a lookup compares with, and far from overflow.
  static constexpr std::uint64_t kMaxWhole = 1'000'000'000'000;
  static constexpr int kFractionDigits = 6;

  bool isNumber() const {
    return phase_ != Phase::kLeading && phase_ != Phase::kBad && digits_;
  }
  std::uint64_t millionths() const {
    std::uint64_t fraction = fraction_;
    for (int d = fractionDigits_; d < kFractionDigits; ++d) fraction *= 10;
    return whole_ * kScale + fraction;
  }

  std::uint64_t whole_ = 0;
  std::uint32_t fraction_ = 0;
  std::uint8_t fractionDigits_ = 0;  // counted up to kFractionDigits
  Phase phase_ = Phase::kLeading;
  bool digits_ = false;
  bool finer_ = false;
};

// Returns the band of the ADIF band name `name`, in any case of letters:
// the charted bands 160m to 10m, then 6m, 2m, 70cm and 23cm; kOtherBand for
// every other band name. Returns -1 for a text that is no band name.
BandIndex adifBandNamed(std::string_view name);

// Returns the ADIF name of the band `band` (160m to 10m, then 6m, 2m, 70cm
// and 23cm); empty for the catch-all band and any other index.
std::string_view adifBandName(BandIndex band);

// Returns the band whose edges hold the frequency `mhz`, in MHz;
// kOtherBand when none does or it is no number.
BandIndex bandOfFrequency(const DecimalValue& mhz);

// The text of an exchange, up to kKeptExchangeText characters of it.
class ExchangeText {
 public:
  void keep(std::string_view text) {
    size_ = std::uint8_t(std::min(text.size(), chars_.size()));
    std::copy_n(text.begin(), size_, chars_.begin());
  }
  std::string_view text() const { return {chars_.data(), size_}; }

 private:
  std::array<char, kKeptExchangeText> chars_{};
  std::uint8_t size_ = 0;
};

// What one ADIF record's fields give the tally, each value decoded as soon
// as it is whole: a fixed few bytes, however long its fields and however
// many it has. Fields come one after the other; a value comes whole (take)
// or in pieces (feed, then endPieces).
class AdifRecord {
 public:
  // Starts a field of the record and returns the field whose value to take:
  // kOther for one not counted by, for one the record had already (the
  // first one counts) and for a FREQ when BAND has named a band. Inline, as
  // it runs for every field of a log.
  AdifField beginField(AdifField field) {
    hasFields_ = true;
    if (field > AdifField::kVeProv) return AdifField::kOther;  // most fields
    const std::uint32_t bit = std::uint32_t(1) << unsigned(field);
    if ((begun_ & bit) != 0) return AdifField::kOther;
    begun_ |= bit;
    if (field == AdifField::kFreq && namedBand_ >= 0) return AdifField::kOther;
    return field;
  }

  // Takes the whole value of `field`, the field begun last. Inline, as it
  // runs for nearly every field read.
  void take(AdifField field, std::string_view value) {
    switch (field) {
      case AdifField::kSrxString:
        takeReceived(lastWord(value));
        break;
      case AdifField::kFreq:
      case AdifField::kDxcc:
        takeNumber(field, value);
        break;
      default:
        takeText(field, trimBlanks(value));
        break;
    }
  }

  // Adds the next piece of the value of `field`, the field begun last.
  void feed(AdifField field, std::string_view piece);
  // Takes the value of `field` whose pieces were fed.
  void endPieces(AdifField field);

  // Starts the next record, of no fields.
  void clear();

  // Returns true when a field was begun since the record started.
  bool hasFields() const { return hasFields_; }
  // Returns the band, day, hour and exchange slot the record's fields give;
  // its exchange text is exchangeText().
  QsoFields decode() const;
  // Returns the text of the exchange the record names no slot by: the last
  // word of SRX_STRING, else STATE, else VE_PROV, the first of them that is
  // not empty; empty when none is there.
  const ExchangeText& exchangeText() const { return exchangeText_; }

 private:
  enum class Entity : std::uint8_t { kAbsent, kUsOrCanada, kOther };

  // Takes the value of a field read as text: trimmed, or its first
  // characters when it is longer than any text a lookup matches.
  void takeText(AdifField field, std::string_view text) {
    switch (field) {
      case AdifField::kBand:
        namedBand_ = adifBandNamed(text);
        break;
      case AdifField::kQsoDate:
        day_ = parseIntField(text, {7, 2});
        break;
      case AdifField::kTimeOn:
        hour_ = parseIntField(text, {1, 2});
        break;
      case AdifField::kState:
        hasState_ = !text.empty();
        state_ = lookupExchange(text);
        keepExchangeText(kStateText, text);
        break;
      case AdifField::kVeProv:
        province_ = lookupExchange(text);
        keepExchangeText(kProvinceText, text);
        break;
      default:
        break;
    }
  }
  // The fields whose text exchangeText() gives, the first that has one.
  enum TextRank : std::uint8_t {
    kNoText,
    kProvinceText,
    kStateText,
    kReceivedText
  };
  void keepExchangeText(TextRank rank, std::string_view text) {
    if (text.empty() || rank < textRank_) return;
    textRank_ = rank;
    exchangeText_.keep(text);
  }
  // Takes the last word of SRX_STRING; its text is needed only when it is
  // no code.
  void takeReceived(std::string_view word) {
    received_ = lookupExchange(word);
    if (received_ < 0) keepExchangeText(kReceivedText, word);
  }
  // Takes the value of FREQ or DXCC, whole or read from its pieces.
  void takeNumber(AdifField field, std::string_view value);
  void takeNumber(AdifField field, const DecimalValue& number);

  BandIndex namedBand_ = -1;  // the band BAND names; -1 when none
  BandIndex frequencyBand_ = kOtherBand;
  std::int32_t day_ = -1;
  std::int32_t hour_ = -1;
  StateIndex received_ = kNoState;  // SRX_STRING's last word
  StateIndex state_ = kNoState;
  bool hasState_ = false;            // STATE is there and not empty
  StateIndex province_ = kNoState;   // VE_PROV
  Entity entity_ = Entity::kAbsent;  // DXCC
  bool hasFields_ = false;
  TextRank textRank_ = kNoText;
  std::uint32_t begun_ = 0;  // one bit for each field read
  ExchangeText exchangeText_;

  // The value coming in pieces; only one is at a time. The head holds as
  // much as an exchange text is kept to, more than QSO_DATE and any band
  // name or code.
  ValueHead<kKeptExchangeText> head_;
  LastWord words_;
  DecimalValue number_;
};

inline void AdifRecord::clear() {
  // Copied from a constant: a new record built in place first would be
  // written in small pieces and then read whole, which stalls each record.
  static constexpr AdifRecord kEmpty;
  *this = kEmpty;
}

}  // namespace vwv

#endif  // VWV_LOGINPUT_ADIF_RECORD_H_
