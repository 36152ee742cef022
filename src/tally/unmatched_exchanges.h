#ifndef VWV_TALLY_UNMATCHED_EXCHANGES_H_
#define VWV_TALLY_UNMATCHED_EXCHANGES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "loginput/qso_fields.h"

namespace vwv {

// Counts the exchanges of the QSO lines that name no state or province, by
// their text, in the same few bytes whatever the log: every number together,
// the empty exchange, the first kKeptTexts other texts each by itself, and
// what is left together.
class UnmatchedExchanges {
 public:
  static constexpr std::size_t kKeptTexts = 64;
  // Longer texts are kept with what is left.
  static constexpr std::size_t kMaxTextLength = kMaxExchangeText;

  // Counts the exchange `text`, trimmed, as the log writes it.
  void add(std::string_view text);

  // Returns how many exchanges were counted.
  std::uint64_t total() const { return total_; }

  // Returns the `n` most common, most common first and in the order first
  // counted when as common: "a number (3293), KW (1712)". Numbers show as
  // "a number", the empty exchange as "nothing", and the texts that are not
  // kept, or hold a character that is no printable ASCII, as "other texts".
  // Empty when nothing was counted.
  std::string mostCommon(std::size_t n) const;

 private:
  enum class Kind : std::uint8_t { kText, kNumber, kNothing, kOther };
  struct Entry {
    std::array<char, kMaxTextLength> text;
    std::uint8_t size;
    Kind kind;
    std::uint64_t count;
  };

  void count(Kind kind, std::string_view text);

  // In the order first counted: the texts, and each of the three other
  // kinds once.
  std::array<Entry, kKeptTexts + 3> entries_{};
  std::size_t used_ = 0;
  std::size_t texts_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace vwv

#endif  // VWV_TALLY_UNMATCHED_EXCHANGES_H_
