#ifndef VWV_LOGINPUT_VEXO_READER_H_
#define VWV_LOGINPUT_VEXO_READER_H_

#include "loginput/line_reader.h"
#include "loginput/qso_reader.h"

namespace vwv {

// Reads the lines of a Vexo export from `lines`, which stand after its
// title line: each line is one QSO, at the export's fixed columns.
class VexoReader : public QsoReader {
 public:
  explicit VexoReader(LineReader& lines) : lines_(lines) {}

  bool next(QsoFields& qso) override;

 private:
  LineReader& lines_;
  bool sawQso_ = false;
};

}  // namespace vwv

#endif  // VWV_LOGINPUT_VEXO_READER_H_
