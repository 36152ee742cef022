#ifndef VWV_LOGINPUT_QSO_READER_H_
#define VWV_LOGINPUT_QSO_READER_H_

#include "loginput/log_facts.h"
#include "loginput/qso_fields.h"

namespace vwv {

// Reads the QSOs of a log of one layout, one at a time, in the order the log
// holds them.
class QsoReader {
 public:
  virtual ~QsoReader() = default;

  // Reads the next QSO into `qso`; false when no QSO is left. Throws IoError
  // when a read fails.
  virtual bool next(QsoFields& qso) = 0;

  // Returns what the log says of itself, as far as it has been read: whole
  // once next has given the first QSO or false.
  const LogFacts& facts() const { return facts_; }

 protected:
  LogFacts facts_;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_QSO_READER_H_
