#ifndef VWV_TALLY_QSO_CUBE_H_
#define VWV_TALLY_QSO_CUBE_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"

namespace vwv {

using Count = std::uint32_t;

inline constexpr int kContestDays = 3;
inline constexpr int kHoursPerDay = 24;
inline constexpr std::size_t kStateSlots = std::size_t(kUnknownState) + 1;

// QSO counts by contest day (1..3), hour (0..23), band (0..10) and state
// slot (1..65).
class QsoCube {
 public:
  Count at(int day, int hour, BandIndex band, StateIndex state) const {
    return counts_[index(day, hour, band, state)];
  }
  void add(int day, int hour, BandIndex band, StateIndex state) {
    ++counts_[index(day, hour, band, state)];
  }

 private:
  static std::size_t index(int day, int hour, BandIndex band,
                           StateIndex state) {
    return ((std::size_t(day - 1) * kHoursPerDay + std::size_t(hour)) *
                std::size_t(kBandCount) +
            std::size_t(band)) *
               kStateSlots +
           std::size_t(state);
  }

  std::array<Count, kContestDays * kHoursPerDay * kBandCount * kStateSlots>
      counts_{};
};

// QSO counts by HF band (0..5) and state slot (1..65), over the whole log.
class BandStateTable {
 public:
  Count at(BandIndex band, StateIndex state) const {
    return counts_[std::size_t(band)][std::size_t(state)];
  }
  void add(BandIndex band, StateIndex state, Count n) {
    counts_[std::size_t(band)][std::size_t(state)] += n;
  }

 private:
  std::array<std::array<Count, kStateSlots>, kHfBandCount> counts_{};
};

// Sums the cube over contest days 1..`contestDays` and all hours.
BandStateTable rollUp(const QsoCube& cube, int contestDays);

}  // namespace vwv

#endif  // VWV_TALLY_QSO_CUBE_H_
