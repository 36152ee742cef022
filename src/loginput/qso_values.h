#ifndef VWV_LOGINPUT_QSO_VALUES_H_
#define VWV_LOGINPUT_QSO_VALUES_H_

#include <cstdint>

#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"

namespace vwv {

// The values of a QSO line that the tally counts by.
struct QsoFields {
  BandIndex band;
  std::int32_t day;   // day of month, -1 when it does not parse
  std::int32_t hour;  // hour of day as written, -1 when it does not parse
  StateIndex state;   // -1 for an exchange that is not in the table

  bool operator==(const QsoFields&) const = default;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_VALUES_H_
