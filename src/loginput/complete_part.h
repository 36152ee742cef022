#ifndef VWV_LOGINPUT_COMPLETE_PART_H_
#define VWV_LOGINPUT_COMPLETE_PART_H_

#include <cstddef>
#include <string_view>

namespace vwv {

// Returns how many first bytes of `log`, a log that a logger may be writing
// still, hold only what is complete. Of an ADIF log, those up to the end of
// its last <EOR> or <EOH> tag, in any case, read as AdifReader reads tags:
// a value is skipped whole, so that an "<EOR>" in it ends nothing. Of any
// other log, those up to its last line end (LF or CR). 0 when nothing is
// complete.
std::size_t completeLogPart(std::string_view log);

}  // namespace vwv

#endif  // VWV_LOGINPUT_COMPLETE_PART_H_
