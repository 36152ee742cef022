/*
 * Decodes one line per call at the fixed columns of kVexoLayout; only the first line read also
 * sets the log's date in facts_.
 */
#include "loginput/vexo_reader.h"

#include "loginput/column_layout.h"
#include "loginput/column_line.h"
#include "loginput/text_primitives.h"

namespace vwv {

bool VexoReader::next(QsoFields& qso) {
  if (lines_.endOfLog()) return false;
  const std::string_view line = lines_.readLine();
  if (!sawQso_) {
    sawQso_ = true;
    facts_.firstDate = parseDate(fieldText(line, kVexoLayout.date), true);
  }
  qso = decodeColumnLine(LogKind::kVexo, kVexoLayout, line);
  return true;
}

}  // namespace vwv
