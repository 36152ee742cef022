#ifndef VWV_LOGINPUT_FIELD_DECODING_H_
#define VWV_LOGINPUT_FIELD_DECODING_H_

#include <cstdint>
#include <string_view>

#include "loginput/log_kind.h"
#include "loginput/text_primitives.h"

namespace vwv {

// 0..5 are the charted HF bands 1.9 to 28 MHz, 6..9 are 50, 144, 430 and
// 1200 MHz, kOtherBand collects 2400 MHz and everything unrecognised, and
// 11..14 are the HF bands the charts leave out, 5.3, 10.1, 18.1 and 24.9 MHz.
using BandIndex = std::int16_t;
inline constexpr BandIndex kHfBandCount = 6;
inline constexpr BandIndex kOtherBand = 10;
inline constexpr BandIndex kBandCount = 15;

// Returns `field`, trimmed, read as a whole as a signed integer: an optional
// sign, then decimal digits, "$" and hexadecimal digits, or "%" and binary
// digits. Returns -1 for anything else, the empty field included, and for
// values outside the 16-bit range.
std::int32_t parseIntText(std::string_view field);

// Returns the field at `span` of `line` read as parseIntText reads it.
std::int32_t parseIntField(std::string_view line, FieldSpan span);

// Returns the band whose code for `kind`, the Vexo export or a header table,
// equals the untrimmed field at `span` exactly; kOtherBand when none does,
// and for the other kinds, which have no band codes.
BandIndex decodeBand(LogKind kind, std::string_view line, FieldSpan span);

// Returns the band of a Cabrillo frequency given as a field of its own: at
// most five digits decode as if right-aligned in the template's five
// frequency columns ("7025" as " 7025"); anything else gives kOtherBand.
BandIndex decodeFrequencyField(std::string_view frequency);

// Returns the band of the first two of a Cabrillo frequency's five columns,
// where its digits stand right-aligned: kOtherBand when they are no band's.
BandIndex decodeCabrilloBandColumns(char first, char second);

// Returns the 3-character label of band `index` (0..10).
std::string_view bandLabel(BandIndex index);

// Returns band `index` in MHz without padding ("7", "1200"); empty for
// kOtherBand, which is no one band.
std::string_view bandMhz(BandIndex index);

}  // namespace vwv

#endif  // VWV_LOGINPUT_FIELD_DECODING_H_
