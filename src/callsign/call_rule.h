#ifndef VWV_CALLSIGN_CALL_RULE_H_
#define VWV_CALLSIGN_CALL_RULE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vwv {

// The longest call that is looked up: the longest text of a call's form.
inline constexpr std::size_t kMaxCallLength = 13;

// The entities of the country file that the report's call areas are made
// of; every other entity is kOther.
enum class Country : std::uint8_t { kOther, kUsa, kAlaska, kHawaii, kCanada };

// What the rule finds for a call: its entity and, for the USA, its district
// digit ('0'..'9'; 0 when the call has none).
struct CallEntity {
  Country country = Country::kOther;
  char district = 0;

  bool operator==(const CallEntity&) const = default;
};

// The longest listed prefix of a part of a call: the entity it is listed
// for, kOther when no prefix of the part is listed.
using PrefixLookup = Country (*)(std::string_view part);

// Returns the entity of `call`, upper-cased: `exact` when the call is an
// exact entry of the country file, else by its parts. Split at "/", one
// last part "P", "M", "QRP" or "A" is dropped; a part "MM" or "AM" means no
// entity; one part is looked up whole; "X/Y" with Y one digit looks X up,
// with Y its district; two other parts look up the shorter one (the first
// when equally long); more parts give none. The district of a call looked
// up by its parts is the first digit of the part looked up, or Y; that of
// an exact entry the first digit of the call, or Y.
CallEntity entityOfCall(std::string_view call, std::optional<Country> exact,
                        PrefixLookup longestPrefix);

}  // namespace vwv

#endif  // VWV_CALLSIGN_CALL_RULE_H_
