#ifndef VWV_DRIVER_EXCHANGE_NOTE_H_
#define VWV_DRIVER_EXCHANGE_NOTE_H_

#include <string>

#include "tally/tally.h"

namespace vwv {

// Returns the note that the run writes to standard error after its closing
// count when fewer than half of the QSO lines named a state or province:
// how many did, and the three exchanges most common among the others,
// without the program's name before it. Empty when at least half did.
std::string exchangeNote(const Tally& tally);

// Returns the note that the run writes to standard error after the
// exchange's note when the tally has one by call sign: how many QSO lines
// it counts and that its areas are no states, without the program's name
// before it. Empty otherwise.
std::string callSignNote(const Tally& tally);

// Returns the note that the run writes to standard error when QSO lines are
// on bands the charts do not show: how many, and those bands with theirs,
// without the program's name before it. Empty when there are none.
std::string otherBandsNote(const Tally& tally);

}  // namespace vwv

#endif  // VWV_DRIVER_EXCHANGE_NOTE_H_
