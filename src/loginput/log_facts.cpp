#include "loginput/log_facts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "loginput/adif_record.h"
#include "loginput/cabrillo_line.h"
#include "loginput/field_decoding.h"
#include "loginput/line_reader.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// The facts come before the first QSO, mostly in the log's first block.
constexpr std::size_t kBlockSize = 4096;
// The characters kept of a value: more than any call sign or contest name.
constexpr std::size_t kMaxValue = 64;

std::string keptValue(std::string_view value) {
  return std::string(trimBlanks(value.substr(0, kMaxValue)));
}

// Takes the value of the header line `line` when it is the header `tag` and
// `value` has none yet.
void takeHeader(std::string_view line, std::string_view tag,
                std::string& value) {
  if (!value.empty() || line.size() < tag.size()) return;
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (upperAscii(line[i]) != tag[i]) return;
  value = keptValue(line.substr(tag.size()));
}

LogFacts readLineFacts(ByteSource& log, const LogDetection& detection,
                       FieldSpan date) {
  LineReader reader(log, kBlockSize);
  // As the tally does: the lines detection read are no part of the body.
  for (std::uint64_t line = 0; line < detection.linesRead; ++line)
    reader.readLine();
  const LogKind kind = detection.kind;
  LogFacts facts;
  while (!reader.endOfLog()) {
    const std::string_view line = reader.readLine();
    if (isQsoLine(kind, line)) {
      const bool split =
          kind == LogKind::kCabrillo && !isOnCabrilloTemplate(line);
      facts.firstDate = parseDate(
          split ? splitCabrilloFields(line).date : fieldText(line, date), true);
      break;
    }
    if (kind == LogKind::kCabrillo) {
      takeHeader(line, "CALLSIGN:", facts.station);
      takeHeader(line, "CONTEST:", facts.contest);
    }
  }
  return facts;
}

// The bytes of a log one at a time, read in blocks.
class Bytes {
 public:
  explicit Bytes(ByteSource& source) : source_(source) {}

  // Returns the next byte, or -1 at the end.
  int next() {
    if (pos_ == size_) {
      size_ = source_.read(block_.data(), block_.size());
      pos_ = 0;
      if (size_ == 0) return -1;
    }
    return std::uint8_t(block_[pos_++]);
  }

 private:
  ByteSource& source_;
  std::array<char, kBlockSize> block_{};
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
};

// The values of the first record that the facts take, each the first of its
// name in the record.
struct AdifFactFields {
  std::optional<std::string> station;
  std::optional<std::string> op;
  std::optional<std::string> contest;
  std::optional<std::string> date;

  std::optional<std::string>* named(const AdifName& name) {
    if (name == adifName("STATION_CALLSIGN")) return &station;
    if (name == adifName("OPERATOR")) return &op;
    if (name == adifName("CONTEST_ID")) return &contest;
    if (name == adifName("QSO_DATE")) return &date;
    return nullptr;
  }
};

// Reads data specifiers "<" NAME ":" LENGTH [":" TYPE] ">" and their data
// as the reader of the records does, up to the end of the first record that
// has one: what came before an <EOH> was a header.
LogFacts readAdifFacts(ByteSource& log) {
  Bytes bytes(log);
  AdifFactFields fields;
  bool hasFields = false;
  int c = bytes.next();
  while (c != -1) {
    if (c != '<') {
      c = bytes.next();
      continue;
    }
    AdifName name;
    for (c = bytes.next(); c != -1 && isAdifNameCharacter(char(c));
         c = bytes.next())
      name.add(char(c));
    if (c == '>') {
      if (name == adifName("EOH")) {
        fields = {};
        hasFields = false;
      } else if (name == adifName("EOR") && hasFields) {
        break;
      }
      c = bytes.next();
      continue;
    }
    // Anything else starts no tag; a "<" here starts the next one.
    if (c != ':' || name.length == 0) continue;
    std::uint64_t length = 0;
    bool digits = false;
    for (c = bytes.next(); c != -1 && isAsciiDigit(char(c)); c = bytes.next()) {
      length = std::min<std::uint64_t>(length * 10 + std::uint64_t(c - '0'),
                                       std::uint64_t(1) << 62);
      digits = true;
    }
    if (c == ':') {
      c = bytes.next();
      if (c == -1 || !isAsciiLetter(char(c))) continue;
      c = bytes.next();
    }
    if (!digits || c != '>') continue;
    hasFields = true;
    std::optional<std::string>* into = fields.named(name);
    if (into && *into) into = nullptr;  // the first one counts
    std::string value;
    for (; length > 0 && (c = bytes.next()) != -1; --length)
      if (into && value.size() < kMaxValue) value.push_back(char(c));
    if (into) *into = keptValue(value);
    c = bytes.next();
  }
  LogFacts facts;
  const std::optional<std::string>& station =
      fields.station && !fields.station->empty() ? fields.station : fields.op;
  facts.station = station.value_or("");
  facts.contest = fields.contest.value_or("");
  if (fields.date) facts.firstDate = parseDate(*fields.date, false);
  return facts;
}

// Returns the number of the `count` digits at `text`; -1 when one is no
// digit.
int digitsValue(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isAsciiDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

LogFacts readLogFacts(ByteSource& log, const LogDetection& detection,
                      FieldSpan date) {
  return detection.kind == LogKind::kAdif ? readAdifFacts(log)
                                          : readLineFacts(log, detection, date);
}

std::optional<std::chrono::year_month_day> parseDate(std::string_view text,
                                                     bool dashed) {
  const std::size_t dash = dashed ? 1 : 0;
  if (text.size() != 8 + 2 * dash ||
      (dashed && (text[4] != '-' || text[7] != '-')))
    return std::nullopt;
  const int year = digitsValue(text, 0, 4);
  const int month = digitsValue(text, 4 + dash, 2);
  const int day = digitsValue(text, 6 + 2 * dash, 2);
  if (year < 0 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(unsigned(month)),
                                         std::chrono::day(unsigned(day))};
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace vwv
