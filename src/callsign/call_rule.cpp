/*
 * Decides which entity a call counts for and, for the USA, its district digit. A call without "/"
 * takes a short path; others are cut into parts first. The country data stays outside: the caller
 * passes in the exact entry, if there is one, and the prefix search.
 */
#include "callsign/call_rule.h"

#include <algorithm>
#include <cstddef>

namespace vwv {

namespace {

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the first digit of `text`; 0 when it has none.
char firstDigit(std::string_view text) {
  const auto* digit = std::find_if(text.begin(), text.end(), isDigit);
  return digit == text.end() ? char(0) : *digit;
}

bool isPortableSuffix(std::string_view part) {
  return part == "P" || part == "M" || part == "QRP" || part == "A";
}

bool isMobileAtSeaOrInTheAir(std::string_view part) {
  return part == "MM" || part == "AM";
}

// Returns `country` with the first digit of `part` as its district when
// it is the USA.
CallEntity withDistrict(Country country, std::string_view part) {
  return {country, country == Country::kUsa ? firstDigit(part) : char(0)};
}

}  // namespace

CallEntity entityOfCall(std::string_view call, std::optional<Country> exact,
                        PrefixLookup longestPrefix) {
  // Most calls are one part.
  if (std::find(call.begin(), call.end(), '/') == call.end())
    return withDistrict(exact ? *exact : longestPrefix(call), call);
  std::size_t parts =
      1 + std::size_t(std::count(call.begin(), call.end(), '/'));
  std::string_view kept = call;
  const std::size_t lastSlash = kept.rfind('/');
  // A "/" is certain here, so lastSlash is a real position. One suffix at most is dropped:
  // "K1ABC/4/P" becomes "K1ABC/4" with two parts left.
  if (isPortableSuffix(kept.substr(lastSlash + 1))) {
    kept = kept.substr(0, lastSlash);
    --parts;
  }
  const std::size_t slash = kept.find('/');
  const std::string_view first = kept.substr(0, slash);
  const std::string_view second = slash == std::string_view::npos
                                      ? std::string_view()
                                      : kept.substr(slash + 1);
  const bool districtGiven =
      parts == 2 && second.size() == 1 && isDigit(second[0]);

  CallEntity entity;
  std::string_view looked;  // the part looked up
  // An exact entry is taken before the tests for "MM", "AM" and too many parts, so these cannot
  // void it.
  if (exact) {
    entity.country = *exact;
    looked = call;
  } else if (parts > 2 || isMobileAtSeaOrInTheAir(first) ||
             isMobileAtSeaOrInTheAir(second)) {
    return {};
  } else {
    // With one part, second is empty and would win as the shorter, hence the test of parts.
    // "G4ABC/W6" compares 5 with 2 and looks up "W6".
    looked = parts == 1 || districtGiven || first.size() <= second.size()
                 ? first
                 : second;
    entity.country = longestPrefix(looked);
  }
  if (entity.country == Country::kUsa)
    entity.district = districtGiven ? second[0] : firstDigit(looked);
  return entity;
}

}  // namespace vwv
