#ifndef VWV_LOGINPUT_ADIF_RECORD_H_
#define VWV_LOGINPUT_ADIF_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_fields.h"
#include "loginput/text_primitives.h"

namespace vwv {

// The fields of an ADIF record that the tally counts by; every other field
// is skipped.
enum class AdifField : std::uint8_t {
  kBand,
  kFreq,
  kQsoDate,
  kTimeOn,
  kSrxString,
  kState,
  kDxcc,
  kVeProv,
  kOther,
};

// Returns the field called `name`, given in capital letters; kOther for a
// name the tally does not read.
AdifField adifFieldNamed(std::string_view name);

// The head of a field value: its characters from the first one that is not
// a blank (TAB, LF, CR, space) on, up to kCapacity of them. Values come in
// pieces and may be of any length; only the head is kept.
template <std::size_t kCapacity>
class ValueHead {
 public:
  void feed(std::string_view piece) {
    if (cut_) return;
    for (const char c : piece) {
      if (size_ == 0 && isTrimmed(c)) continue;
      if (size_ < kCapacity) {
        text_[size_++] = c;
      } else if (!isTrimmed(c)) {
        cut_ = true;  // more than the head: no short code can match
        return;
      }
    }
  }

  // Returns the head without its trailing blanks: the trimmed value when it
  // is whole, its beginning otherwise.
  std::string_view text() const {
    return trimBlanks({text_.data(), size_});
  }
  // Returns true when the trimmed value is longer than kCapacity.
  bool cut() const { return cut_; }
  // Returns true when the value holds nothing but blanks.
  bool empty() const { return size_ == 0; }

 private:
  std::array<char, kCapacity> text_{};
  std::size_t size_ = 0;
  bool cut_ = false;
};

// The last blank-separated word of a field value, kept when it has at most
// kMaxCodeLength characters: longer, it can be no exchange code.
class LastWord {
 public:
  void feed(std::string_view piece) {
    for (const char c : piece) {
      if (isTrimmed(c)) {
        inWord_ = false;
      } else {
        if (!inWord_) size_ = 0;
        inWord_ = true;
        // One past kMaxCodeLength marks a word too long.
        if (size_ <= kMaxCodeLength) text_[size_++] = c;
      }
    }
  }

  // Returns the last word, or the empty text when it is too long for a code
  // or the value has no word.
  std::string_view word() const {
    return size_ <= kMaxCodeLength ? std::string_view(text_.data(), size_)
                                   : std::string_view();
  }

 private:
  std::array<char, kMaxCodeLength + 1> text_{};
  std::size_t size_ = 0;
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
  // Returns true when the value is a number of at least one digit.
  bool isNumber() const {
    return phase_ != Phase::kLeading && phase_ != Phase::kBad && digits_;
  }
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

  std::uint64_t millionths() const {
    std::uint64_t fraction = fraction_;
    for (int d = fractionDigits_; d < 6; ++d) fraction *= 10;
    return whole_ * kScale + fraction;
  }

  Phase phase_ = Phase::kLeading;
  bool digits_ = false;
  bool finer_ = false;
  int fractionDigits_ = 0;  // counted up to 6
  std::uint64_t whole_ = 0;
  std::uint64_t fraction_ = 0;
};

// Returns the band of the ADIF band name `name`, in any case of letters:
// the charted bands 160m to 10m, then 6m, 2m, 70cm and 23cm; kOtherBand for
// every other band name. Returns -1 for a text that is no band name.
BandIndex adifBandNamed(std::string_view name);

// Returns the band whose edges hold the frequency `mhz`, in MHz;
// kOtherBand when none does or it is no number.
BandIndex bandOfFrequency(const DecimalValue& mhz);

// What one ADIF record holds of the fields the tally reads, however long its
// fields and however many it has: a fixed few bytes.
class AdifRecord {
 public:
  // Starts a field of the record; `field` is kOther for one not read.
  void beginField(AdifField field);
  // Adds the next piece of the value of the field begun last.
  void feed(AdifField field, std::string_view piece);

  // Returns the number of fields begun since the record started.
  std::size_t fieldCount() const { return fieldCount_; }
  // Returns the band, day, hour and exchange the record's fields give.
  QsoFields decode() const;

 private:
  ValueHead<6> band_;  // the longest band name, "1.25cm"
  DecimalValue freq_;
  ValueHead<8> qsoDate_;  // YYYYMMDD
  ValueHead<2> timeOn_;   // the hour of HHMM or HHMMSS
  LastWord srxString_;
  ValueHead<kMaxCodeLength> state_;
  DecimalValue dxcc_;
  ValueHead<kMaxCodeLength> veProv_;
  std::size_t fieldCount_ = 0;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_ADIF_RECORD_H_
