/*
 * Turns the bytes of a log into decoded records with a scan that can stop at any byte. next calls
 * fill for a block and scanBlock to move through it, while phase_, part_, name_ and dataLeft_
 * carry the scan from one block to the next. beginData, takeData and endData pass values on to
 * record_, and endRecord leaves the decoded record in ended_ for next to hand out. The first
 * record's texts are gathered beside it and become the log's facts. opensAsAdif runs the same scan
 * over the start of a log.
 */
#include "loginput/adif_reader.h"

#include <algorithm>
#include <cstring>

#include "loginput/memory_byte_source.h"
#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// A data length beyond the end of any log: longer ones are the same.
constexpr std::uint64_t kEndlessData = 1'000'000'000'000'000'000;

// The characters of a field name: letters, digits and "_".
bool isNameCharacter(char c) {
  return isAsciiDigit(c) || isAsciiLetter(c) || c == '_';
}

// Returns true when `name` is `capitals` in any case of letters.
bool isNamed(std::string_view name, std::string_view capitals) {
  // The sizes must match first: "CALLSIGN" also starts with "CALL".
  return name.size() == capitals.size() && startsWithCapitals(name, capitals);
}

struct NamedField {
  std::string_view name;  // in capitals
  AdifField field;
};

constexpr std::array<NamedField, 13> kNamedFields{{
    {"BAND", AdifField::kBand},
    {"FREQ", AdifField::kFreq},
    {"QSO_DATE", AdifField::kQsoDate},
    {"TIME_ON", AdifField::kTimeOn},
    {"SRX_STRING", AdifField::kSrxString},
    {"STATE", AdifField::kState},
    {"DXCC", AdifField::kDxcc},
    {"VE_PROV", AdifField::kVeProv},
    {"CALL", AdifField::kCall},
    {"MODE", AdifField::kMode},
    {"STATION_CALLSIGN", AdifField::kStationCallsign},
    {"OPERATOR", AdifField::kOperator},
    {"CONTEST_ID", AdifField::kContestId},
}};

// Returns the field called `name`; kOther for a name the reader does not
// look for.
AdifField fieldNamed(std::string_view name) {
  for (const NamedField& named : kNamedFields) {
    if (isNamed(name, named.name)) return named.field;
  }
  return AdifField::kOther;
}

}  // namespace

void AdifReader::NameHead::add(std::string_view piece) {
  // Cuts a long name at 17 characters, one more than STATION_CALLSIGN has, so a cut name equals
  // none in the table.
  const std::size_t take = std::min(piece.size(), chars_.size() - size_);
  std::copy_n(piece.begin(), take, chars_.begin() + size_);
  size_ = std::uint8_t(size_ + take);
}

AdifReader::AdifReader(ByteSource& source, std::size_t blockSize)
    : blocks_(source, blockSize) {}

bool AdifReader::next(QsoFields& qso) {
  recordEnded_ = false;
  while (!recordEnded_ && fill()) scanBlock();
  if (!recordEnded_) {
    // At the end of the log a value that runs past it is what is there, and
    // the last record needs no <EOR>.
    if (phase_ == Phase::kData) endData();
    // A log that ends while still in its header gives no record.
    if (part_ == Part::kRecords && record_.hasFields()) endRecord();
  }
  if (recordEnded_) qso = ended_;
  return recordEnded_;
}

void AdifReader::endRecord() {
  ended_ = record_.decode();
  if (ended_.state < 0) {
    endedText_ = record_.exchangeText();
    ended_.exch = endedText_.text();
  }
  endedCall_ = record_.callText();
  ended_.call = endedCall_.text();
  record_ = {};
  recordEnded_ = true;
  if (!inFirstRecord_) return;
  inFirstRecord_ = false;
  // An empty STATION_CALLSIGN gives way to OPERATOR just as a missing one does.
  const std::optional<std::string>& station =
      first_.stationCallsign && !first_.stationCallsign->empty()
          ? first_.stationCallsign
          : first_.op;
  facts_.station = station.value_or("");
  facts_.contest = first_.contestId.value_or("");
  if (first_.qsoDate) facts_.firstDate = parseDate(*first_.qsoDate, false);
}

void AdifReader::endTag(bool endOfRecord, bool endOfHeader) {
  if (part_ == Part::kOpening)
    part_ = endOfRecord || endOfHeader ? Part::kRecords : Part::kHeader;
  if (endOfHeader) {
    // What came since the last record was a header.
    part_ = Part::kRecords;
    record_ = {};
    // Without this a STATION_CALLSIGN from the header would count as the first of its name and
    // shut out the record's own.
    if (inFirstRecord_) first_ = {};
  } else if (endOfRecord && part_ == Part::kRecords && record_.hasFields()) {
    endRecord();
  }
}

const char* AdifReader::beginData(const char* p, const char* end) {
  if (part_ == Part::kOpening) part_ = Part::kRecords;
  const bool inRecords = part_ == Part::kRecords;
  // Header fields go to kOther: their data is still passed over by its length, so a "<" inside it
  // starts no tag.
  field_ = inRecords ? record_.beginField(named_) : AdifField::kOther;
  if (inRecords && inFirstRecord_) {
    std::optional<std::string>* const text =
        named_ == AdifField::kStationCallsign ? &first_.stationCallsign
        : named_ == AdifField::kOperator      ? &first_.op
        : named_ == AdifField::kContestId     ? &first_.contestId
        : named_ == AdifField::kQsoDate       ? &first_.qsoDate
                                              : nullptr;
    // The first field of a name counts.
    if (text != nullptr && !text->has_value()) {
      firstText_ = text;
      firstText_->emplace();
    }
  }
  // A value that ends exactly with the block is still whole: with 5 bytes left, length 5 is read
  // in place and length 6 in pieces.
  if (dataLeft_ > std::uint64_t(end - p)) {
    phase_ = Phase::kData;
    return takeData(p, end);
  }
  // Mostly the value lies whole in the block.
  const std::string_view value(p, std::size_t(dataLeft_));
  if (field_ != AdifField::kOther) record_.take(field_, value);
  if (firstText_ != nullptr) **firstText_ = value;
  // Reset before endData, which would otherwise call endPieces for a value that never came in
  // pieces.
  field_ = AdifField::kOther;
  endData();
  return p + dataLeft_;
}

const char* AdifReader::takeData(const char* p, const char* end) {
  const auto n = std::size_t(std::min(dataLeft_, std::uint64_t(end - p)));
  const std::string_view piece(p, n);
  if (field_ != AdifField::kOther) record_.feed(field_, piece);
  if (firstText_ != nullptr) {
    std::string& text = **firstText_;
    // The text starts empty and each append adds at most what is missing, so the subtraction never
    // goes below zero.
    text.append(piece.substr(0, kKeptFactText - text.size()));
  }
  dataLeft_ -= n;
  if (dataLeft_ == 0) endData();
  return p + n;
}

void AdifReader::endData() {
  if (field_ != AdifField::kOther) record_.endPieces(field_);
  if (firstText_ != nullptr) {
    **firstText_ = keptFactText(**firstText_);
    firstText_ = nullptr;
  }
  field_ = AdifField::kOther;
  phase_ = Phase::kText;
}

const char* AdifReader::skipText(const char* p, const char* end) {
  if (part_ == Part::kOpening) {
    while (p != end && isBlankOrBreak(*p)) ++p;
    // With nothing but blanks so far the opening stays undecided, and the next block goes on from
    // here.
    if (p == end || *p == '<') return p;
    part_ = Part::kHeader;  // text first: a header up to <EOH>
  }
  const void* const tag = std::memchr(p, '<', std::size_t(end - p));
  return tag != nullptr ? static_cast<const char*>(tag) : end;
}

// The caller leaves the offending character unread, so in "<A<CALL:4>" the second "<" still starts
// a tag.
void AdifReader::notATag() {
  if (part_ == Part::kOpening) part_ = Part::kHeader;
  phase_ = Phase::kText;
}

void AdifReader::scanBlock() {
  const char* p = pos_;
  const char* const end = end_;
  // Stopping at a record's end leaves pos_ just behind its <EOR>, where the following call of next
  // resumes.
  while (p != end && !recordEnded_) {
    switch (phase_) {
      case Phase::kText:
        p = skipText(p, end);
        if (p == end) break;
        ++p;
        name_.clear();
        phase_ = Phase::kName;
        [[fallthrough]];
      case Phase::kName: {
        const char* const start = p;
        while (p != end && isNameCharacter(*p)) ++p;
        std::string_view name(start, std::size_t(p - start));
        // With "<CA" at the end of a block, name_ keeps "CA"; the next block adds "LL" and the
        // name is read as "CALL".
        if (p == end || !name_.empty()) {
          // The name straddles two blocks.
          name_.add(name);
          name = name_.text();
          if (p == end) break;
        }
        if (*p == '>') {
          ++p;
          phase_ = Phase::kText;
          const bool endOfRecord = isNamed(name, "EOR");
          endTag(endOfRecord, !endOfRecord && isNamed(name, "EOH"));
          break;
        }
        if (*p != ':' || name.empty()) {
          notATag();
          break;
        }
        ++p;
        named_ = fieldNamed(name);
        lengthDigits_ = false;
        dataLeft_ = 0;
        phase_ = Phase::kLength;
        [[fallthrough]];
      }
      case Phase::kLength: {
        const char* const start = p;
        std::uint64_t length = dataLeft_;
        // dataLeft_ holds the length so far, so "12" split between blocks gives 1, then 1 * 10 +
        // 2. The cap is applied at each digit, and ten times the cap plus 9 still fits in 64 bits.
        for (; p != end && isAsciiDigit(*p); ++p)
          length =
              std::min(length * 10 + std::uint64_t(*p - '0'), kEndlessData);
        dataLeft_ = length;
        // Tells "<CALL:>", which is no tag, from "<CALL:0>", an empty value: both leave the length
        // at 0.
        lengthDigits_ = lengthDigits_ || p != start;
        if (p == end) break;
        if (!lengthDigits_ || (*p != '>' && *p != ':')) {
          notATag();
          break;
        }
        if (*p++ == '>') {
          p = beginData(p, end);
          break;
        }
        phase_ = Phase::kType;
        [[fallthrough]];
      }
      case Phase::kType:
        if (p == end) break;
        // The type is exactly one letter, as in "<CALL:4:S>"; a second one fails the check for ">"
        // below.
        if (!isAsciiLetter(*p)) {
          notATag();
          break;
        }
        ++p;
        phase_ = Phase::kClose;
        [[fallthrough]];
      case Phase::kClose:
        if (p == end) break;
        if (*p != '>') {
          notATag();
          break;
        }
        p = beginData(p + 1, end);
        break;
      case Phase::kData:
        p = takeData(p, end);
        break;
    }
  }
  pos_ = p;
}

bool AdifReader::fill() {
  // The rest of a block is used up before another is asked for; an empty block means the end of
  // the log.
  if (pos_ != end_) return true;
  const std::string_view block = blocks_.next();
  pos_ = block.data();
  end_ = pos_ + block.size();
  return !block.empty();
}

bool opensAsAdif(std::string_view head) {
  // The first record can only end once the records have started.
  MemoryByteSource source(head);
  AdifReader reader(source);
  QsoFields qso{};
  // The result does not matter: a head cut off inside its first value, as "<CALL:400>AB", has
  // already opened the records.
  reader.next(qso);
  return reader.sawRecordsStart();
}

}  // namespace vwv
