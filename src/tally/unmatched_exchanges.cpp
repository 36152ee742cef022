/*
 * Sorts each exchange into one of four kinds, counts it in a fixed array and lists the largest
 * counts as text. add picks the kind, count finds or opens the entry, and mostCommon ranks
 * indices, leaving the entries in place.
 */
#include "tally/unmatched_exchanges.h"

#include <algorithm>
#include <numeric>

namespace vwv {

namespace {

bool isNumber(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// Only printable ASCII is shown, so that no text from a log can move the
// cursor or change the colours of the terminal that shows it.
bool isPrintable(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= ' ' && c <= '~'; });
}

}  // namespace

void UnmatchedExchanges::add(std::string_view text) {
  ++total_;
  // The empty text goes first, because all_of is true for an empty range and isNumber would claim
  // it.
  if (text.empty()) return count(Kind::kNothing, text);
  if (isNumber(text)) return count(Kind::kNumber, text);
  // The length limit keeps the copy in count within Entry::text; a number of any length was
  // already taken above.
  if (text.size() > kMaxTextLength || !isPrintable(text))
    return count(Kind::kOther, text);
  count(Kind::kText, text);
}

void UnmatchedExchanges::count(Kind kind, std::string_view text) {
  for (std::size_t i = 0; i < used_; ++i) {
    Entry& entry = entries_[i];
    if (entry.kind == kind &&
        (kind != Kind::kText ||
         std::string_view(entry.text.data(), entry.size) == text)) {
      ++entry.count;
      return;
    }
  }
  if (kind == Kind::kText) {
    // The 65th different text is pooled; the nested call passes kOther, so it cannot reach this
    // branch again.
    if (texts_ == kKeptTexts) return count(Kind::kOther, text);
    ++texts_;
  }
  // At most 64 texts and one entry for each other kind are opened, which fills the array exactly.
  Entry& entry = entries_[used_++];
  entry.kind = kind;
  entry.size = std::uint8_t(kind == Kind::kText ? text.size() : 0);
  std::copy_n(text.begin(), entry.size, entry.text.begin());
  entry.count = 1;
}

std::string UnmatchedExchanges::mostCommon(std::size_t n) const {
  std::array<std::size_t, kKeptTexts + 3> order{};
  std::iota(order.begin(), order.begin() + used_, 0);
  // The indices start in first-counted order and the sort is stable, so counts 2, 5, 2 give the
  // order 1, 0, 2.
  std::stable_sort(order.begin(), order.begin() + used_,
                   [this](std::size_t a, std::size_t b) {
                     return entries_[a].count > entries_[b].count;
                   });
  std::string out;
  for (std::size_t i = 0; i < std::min(n, used_); ++i) {
    const Entry& entry = entries_[order[i]];
    if (i > 0) out += ", ";
    switch (entry.kind) {
      case Kind::kText:
        out.append(entry.text.data(), entry.size);
        break;
      case Kind::kNumber:
        out += "a number";
        break;
      case Kind::kNothing:
        out += "nothing";
        break;
      case Kind::kOther:
        out += "other texts";
        break;
    }
    out += " (" + std::to_string(entry.count) + ")";
  }
  return out;
}

}  // namespace vwv
