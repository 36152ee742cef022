#ifndef VWV_LOGINPUT_ADIF_RECORD_H_
#define VWV_LOGINPUT_ADIF_RECORD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "callsign/call_rule.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_fields.h"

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
  kCall,
  kMode,
  kStationCallsign,
  kOperator,
  kContestId,
  kOther,
};

// The characters an exchange's text is kept to: one more than the longest
// text handed over whole.
inline constexpr std::size_t kKeptExchangeText = kMaxExchangeText + 1;
// The characters the worked call's text is kept to: one more than the
// longest call that is looked up.
inline constexpr std::size_t kKeptCallText = kMaxCallLength + 1;

// The head of a field value that comes in pieces: its characters from the
// first one that is not a blank (TAB, LF, CR, space) on, up to
// kKeptCallText of them (more than QSO_DATE, any band name or code and
// kKeptExchangeText), and whether any but blanks come after those.
class ValueHead {
 public:
  void feed(std::string_view piece);
  // Returns the value trimmed of blanks when it has at most kKeptCallText
  // characters so trimmed; its first kKeptCallText characters otherwise.
  std::string_view text() const;

 private:
  std::array<char, kKeptCallText> text_{};
  std::uint8_t size_ = 0;
  bool cut_ = false;
};

// Returns the last blank-separated word of `value`.
std::string_view lastWord(std::string_view value);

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
  bool equals(std::uint64_t whole) const;
  // Returns true when the value is a number from `low` to `high` millionths,
  // both included.
  bool within(std::uint64_t low, std::uint64_t high) const;

  static constexpr std::uint64_t kScale = 1'000'000;

 private:
  enum class Phase : std::uint8_t {
    kLeading,
    kWhole,
    kFraction,
    kTrailing,
    kBad
  };

  bool isNumber() const;
  std::uint64_t millionths() const;

  std::uint64_t whole_ = 0;
  std::uint32_t fraction_ = 0;
  std::uint8_t fractionDigits_ = 0;  // counted up to six
  Phase phase_ = Phase::kLeading;
  bool digits_ = false;
  bool finer_ = false;
};

// Returns the band of the ADIF band name `name`, in any case of letters:
// the charted bands 160m to 10m, then 6m, 2m, 70cm, 23cm, 60m, 30m, 17m and
// 12m; kOtherBand for
// every other band name. Returns -1 for a text that is no band name.
BandIndex adifBandNamed(std::string_view name);

// Returns the ADIF name of the band `band` (160m to 10m, then 6m, 2m, 70cm
// and 23cm); empty for the catch-all band and any other index.
std::string_view adifBandName(BandIndex band);

// Returns the band whose edges hold the frequency `mhz`, in MHz;
// kOtherBand when none does or it is no number.
BandIndex bandOfFrequency(const DecimalValue& mhz);

// A text of a record, up to `kKept` characters of it.
template <std::size_t kKept>
class KeptText {
 public:
  void keep(std::string_view text) {
    size_ = std::uint8_t(std::min(text.size(), chars_.size()));
    std::copy_n(text.begin(), size_, chars_.begin());
  }
  std::string_view text() const { return {chars_.data(), size_}; }

 private:
  std::array<char, kKept> chars_{};
  std::uint8_t size_ = 0;
};

using ExchangeText = KeptText<kKeptExchangeText>;
using CallText = KeptText<kKeptCallText>;

// What one ADIF record's fields give the tally, each value decoded as soon
// as it is whole: a fixed few bytes, however long its fields and however
// many it has. Fields come one after the other; a value comes whole (take)
// or in pieces (feed, then endPieces). A new record is a value-initialised
// one.
class AdifRecord {
 public:
  // Starts a field of the record and returns the field whose value to take:
  // kOther for one not counted by, and for one the record had already (the
  // first one counts).
  AdifField beginField(AdifField field);
  // Takes the whole value of `field`, the field begun last.
  void take(AdifField field, std::string_view value);
  // Adds the next piece of the value of `field`, the field begun last.
  void feed(AdifField field, std::string_view piece);
  // Takes the value of `field` whose pieces were fed.
  void endPieces(AdifField field);

  // Returns true when a field was begun since the record started.
  bool hasFields() const { return hasFields_; }
  // Returns the band, day, hour and exchange slot the record's fields give;
  // its exchange text is exchangeText().
  QsoFields decode() const;
  // Returns the text of the exchange the record names no slot by: the last
  // word of SRX_STRING, else STATE, else VE_PROV, the first of them that is
  // not empty; empty when none is there.
  const ExchangeText& exchangeText() const { return exchangeText_; }
  // Returns the text of CALL, trimmed; empty when it is not there.
  const CallText& callText() const { return callText_; }

 private:
  enum class Entity : std::uint8_t { kAbsent, kUsOrCanada, kOther };
  // The fields whose text exchangeText() gives, the first that has one.
  enum TextRank : std::uint8_t {
    kNoText,
    kProvinceText,
    kStateText,
    kReceivedText
  };

  // Takes the value of a field read as text: trimmed, or its first
  // characters when it is longer than any text a lookup matches.
  void takeText(AdifField field, std::string_view text);
  void keepExchangeText(TextRank rank, std::string_view text);
  // Takes the last word of SRX_STRING.
  void takeReceived(std::string_view word);
  // Takes the value of FREQ or DXCC.
  void takeNumber(AdifField field, const DecimalValue& number);

  BandIndex namedBand_ = -1;  // the band BAND names; -1 when none
  BandIndex frequencyBand_ = kOtherBand;
  QsoMode mode_ = QsoMode::kNone;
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
  CallText callText_;

  // The value coming in pieces; only one is at a time.
  ValueHead head_;
  LastWord words_;
  DecimalValue number_;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_ADIF_RECORD_H_
