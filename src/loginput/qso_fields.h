#ifndef VWV_LOGINPUT_QSO_FIELDS_H_
#define VWV_LOGINPUT_QSO_FIELDS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/qso_mode.h"

namespace vwv {

// The longest exchange text that the decoders hand over whole; a longer one
// may come cut to one character more.
inline constexpr std::size_t kMaxExchangeText = 8;

// The values of a QSO line that the tally counts by.
struct QsoFields {
  BandIndex band;
  std::int32_t day;   // day of month, -1 when it does not parse
  std::int32_t hour;  // hour of day as written, -1 when it does not parse
  StateIndex state;   // kNoState for an exchange that is not in the table
  // The exchange, trimmed, as the log writes it, where `state` is kNoState
  // (it may be left empty otherwise); valid until the next line or record
  // is read.
  std::string_view exch{};
  // The worked call, trimmed, as the log writes it; empty when the line or
  // record has none. Valid until the next line or record is read.
  std::string_view call{};
  QsoMode mode = QsoMode::kNone;

  bool operator==(const QsoFields&) const = default;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_FIELDS_H_
