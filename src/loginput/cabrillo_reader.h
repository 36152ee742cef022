#ifndef VWV_LOGINPUT_CABRILLO_READER_H_
#define VWV_LOGINPUT_CABRILLO_READER_H_

#include "loginput/line_reader.h"
#include "loginput/qso_reader.h"

namespace vwv {

// Reads the QSO lines of a Cabrillo log from `lines`, which stand after the
// START-OF-LOG: line; the other lines are headers, of which those before
// the first QSO line give the log's facts.
class CabrilloReader : public QsoReader {
 public:
  explicit CabrilloReader(LineReader& lines) : lines_(lines) {}

  bool next(QsoFields& qso) override;

 private:
  LineReader& lines_;
  bool sawQso_ = false;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_CABRILLO_READER_H_
