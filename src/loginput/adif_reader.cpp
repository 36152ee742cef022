#include "loginput/adif_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "loginput/memory_byte_source.h"

namespace vwv {

namespace {

// A data length beyond the end of any log: longer ones are the same.
constexpr std::uint64_t kEndlessData = 1'000'000'000'000'000'000;

// The characters of a field name: letters, digits and "_".
constexpr std::array<bool, 256> kNameCharacters = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    table[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
               (c >= 'a' && c <= 'z') || c == '_';
  }
  return table;
}();

bool isNameCharacter(char c) { return kNameCharacters[std::uint8_t(c)]; }

// Returns true when `name` is `capitals` in any case of letters.
bool isNamed(std::string_view name, std::string_view capitals) {
  return name.size() == capitals.size() && startsWithCapitals(name, capitals);
}

struct NamedField {
  std::string_view name;  // in capitals
  AdifField field;
};

constexpr std::array<NamedField, 11> kNamedFields{{
    {"BAND", AdifField::kBand},
    {"FREQ", AdifField::kFreq},
    {"QSO_DATE", AdifField::kQsoDate},
    {"TIME_ON", AdifField::kTimeOn},
    {"SRX_STRING", AdifField::kSrxString},
    {"STATE", AdifField::kState},
    {"DXCC", AdifField::kDxcc},
    {"VE_PROV", AdifField::kVeProv},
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

// Returns the text of `first` that the field `field` fills; nullptr for a
// field it keeps no text of, or whose text it has.
std::optional<std::string>* firstTextOf(AdifFirstRecord& first,
                                        AdifField field) {
  std::optional<std::string>* const text =
      field == AdifField::kStationCallsign ? &first.stationCallsign
      : field == AdifField::kOperator      ? &first.op
      : field == AdifField::kContestId     ? &first.contestId
      : field == AdifField::kQsoDate       ? &first.qsoDate
                                           : nullptr;
  return text != nullptr && !text->has_value() ? text : nullptr;
}

// The usual tag is read eight bytes at a time, the first at the low end of
// a word: a loop over its name's characters would guess where the name
// ends, and often wrongly.
constexpr std::uint64_t repeated(std::uint8_t byte) {
  return 0x0101010101010101u * byte;
}

std::uint64_t loadWord(const char* p) {
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&word, p, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i)
      word |= std::uint64_t(std::uint8_t(p[i])) << (8 * i);
  }
  return word;
}

// The high bit of each byte of `low7` (bytes below 0x80) from `first` to
// `last`; no byte carries into the next.
std::uint64_t bytesWithin(std::uint64_t low7, std::uint8_t first,
                          std::uint8_t last) {
  return (low7 + repeated(std::uint8_t(0x80 - first))) &
         ~(low7 + repeated(std::uint8_t(0x7F - last)));
}

// The high bit of each byte of `word` that is no name character.
std::uint64_t nonNameBytes(std::uint64_t word) {
  const std::uint64_t low7 = word & repeated(0x7F);
  const std::uint64_t name = bytesWithin(low7, '0', '9') |
                             bytesWithin(low7 | repeated(0x20), 'a', 'z') |
                             bytesWithin(low7, '_', '_');
  return ~(name & ~word) & repeated(0x80);
}

// The low `count` bytes of a word.
std::uint64_t lowBytes(std::size_t count) {
  return count >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * count)) - 1;
}

// A usual tag is read from at most 24 bytes after its "<"; with its data of
// at most 99 bytes and the two bytes after them it spans fewer than this.
// The scan of usual tags goes on while as many are left in the block, so
// that it needs no other test of the block's end.
constexpr std::ptrdiff_t kUsualSpan = 128;

// Returns the first "<" in [p, end), or end.
const char* nextTag(const char* p, const char* end) {
  // Between specifiers there is mostly a blank or a line break, no more.
  if (end - p >= 2) {
    if (p[0] == '<') return p;
    if (p[1] == '<') return p + 1;
  }
  const void* hit = std::memchr(p, '<', std::size_t(end - p));
  return hit ? static_cast<const char*>(hit) : end;
}

}  // namespace

void AdifReader::NameHead::add(std::string_view piece) {
  const std::size_t take = std::min(piece.size(), chars_.size() - size_);
  std::copy_n(piece.begin(), take, chars_.begin() + size_);
  size_ = std::uint8_t(size_ + take);
}

// A tag of the usual shape: "<" NAME ">", or "<" NAME ":" LENGTH [":" TYPE]
// ">" with a name of at most 15 characters and a length of one or two
// digits.
struct AdifReader::UsualTag {
  const KnownTag* known = nullptr;  // its name
  const char* after = nullptr;      // the first byte after its ">"
  std::uint64_t dataLength = 0;
};

// Reads the name of the tag at `p`, whose 16 bytes after the "<" are `low`
// and `high`, into `known`; false when it is of another shape.
bool AdifReader::learnTag(const char* p, std::uint64_t low, std::uint64_t high,
                          KnownTag& known) {
  const std::uint64_t lowEnd = nonNameBytes(low);
  std::size_t length = 0;
  if (lowEnd != 0) {
    length = std::size_t(std::countr_zero(lowEnd) / 8);
  } else {
    const std::uint64_t highEnd = nonNameBytes(high);
    if (highEnd == 0) return false;
    length = 8 + std::size_t(std::countr_zero(highEnd) / 8);
  }
  const char end = p[1 + length];
  if (length == 0 || (end != '>' && end != ':')) return false;
  const std::string_view name(p + 1, length);
  // The name and the character after it.
  known.lowMask = lowBytes(length + 1);
  known.highMask = length + 1 > 8 ? lowBytes(length + 1 - 8) : 0;
  known.low = low & known.lowMask;
  known.high = high & known.highMask;  // 0 when the name is short
  known.specifier = end == ':';
  known.field = known.specifier ? fieldNamed(name) : AdifField::kOther;
  known.afterName = std::uint8_t(length + 2);
  known.endOfRecord = !known.specifier && isNamed(name, "EOR");
  known.endOfHeader = !known.specifier && isNamed(name, "EOH");
  return true;
}

// Reads at most 24 bytes after `p`.
bool AdifReader::readUsualTag(const char* p, UsualTag& tag, KnownTag& known) {
  const std::uint64_t low = loadWord(p + 1);
  const std::uint64_t high = loadWord(p + 9);
  if ((((low & known.lowMask) ^ known.low) |
       ((high & known.highMask) ^ known.high)) != 0 &&
      !learnTag(p, low, high, known))
    return false;
  tag.known = &known;
  const char* at = p + known.afterName;
  if (!known.specifier) {
    tag.after = at;
    return true;
  }
  if (!isAsciiDigit(*at)) return false;
  std::uint64_t dataLength = std::uint64_t(*at - '0');
  if (isAsciiDigit(*++at)) {
    dataLength = dataLength * 10 + std::uint64_t(*at - '0');
    if (isAsciiDigit(*++at)) return false;
  }
  if (*at == ':') {
    if (!isAsciiLetter(at[1])) return false;
    at += 2;
  }
  if (*at != '>') return false;
  tag.after = at + 1;
  tag.dataLength = dataLength;
  return true;
}

AdifReader::AdifReader(ByteSource& source, std::size_t blockSize,
                       AdifFirstRecord* firstRecord)
    : blocks_(source, blockSize), firstRecord_(firstRecord) {}

bool AdifReader::decodeMore() {
  readyBegin_ = 0;
  readyEnd_ = 0;
  while (readyEnd_ == 0 && fill()) scanBlock();
  if (readyEnd_ == 0) {
    // At the end of the log a value that runs past it is what is there, and
    // the last record needs no <EOR>.
    if (phase_ == Phase::kData) endData();
    if (part_ == Part::kRecords && record_.hasFields()) endRecord();
  }
  return readyEnd_ != 0;
}

bool AdifReader::endRecord() {
  QsoFields& qso = ready_[readyEnd_];
  qso = record_.decode();
  if (qso.state < 0) {
    readyTexts_[readyEnd_] = record_.exchangeText();
    qso.exch = readyTexts_[readyEnd_].text();
  }
  ++readyEnd_;
  record_.clear();
  firstRecord_ = nullptr;
  return readyEnd_ == ready_.size();
}

bool AdifReader::endTag(bool endOfRecord, bool endOfHeader) {
  if (part_ == Part::kOpening)
    part_ = endOfRecord || endOfHeader ? Part::kRecords : Part::kHeader;
  if (endOfHeader) {
    // What came since the last record was a header.
    part_ = Part::kRecords;
    record_.clear();
    if (firstRecord_ != nullptr) *firstRecord_ = {};
    return false;
  }
  return endOfRecord && part_ == Part::kRecords && record_.hasFields();
}

const char* AdifReader::beginData(const char* p, const char* end) {
  if (part_ == Part::kOpening) part_ = Part::kRecords;
  const bool inRecords = part_ == Part::kRecords;
  field_ = inRecords ? record_.beginField(named_) : AdifField::kOther;
  if (firstRecord_ != nullptr && inRecords) {
    firstText_ = firstTextOf(*firstRecord_, named_);
    if (firstText_ != nullptr) firstText_->emplace();
  }
  if (dataLeft_ > std::uint64_t(end - p)) {
    phase_ = Phase::kData;
    return takeData(p, end);
  }
  // Mostly the value lies whole in the block.
  const std::string_view value(p, std::size_t(dataLeft_));
  if (field_ != AdifField::kOther) record_.take(field_, value);
  field_ = AdifField::kOther;
  phase_ = Phase::kText;
  if (firstText_ != nullptr) {
    keepFirstText(value);
    endData();
  }
  return p + dataLeft_;
}

const char* AdifReader::takeData(const char* p, const char* end) {
  const auto n = std::size_t(std::min(dataLeft_, std::uint64_t(end - p)));
  const std::string_view piece(p, n);
  if (field_ != AdifField::kOther) record_.feed(field_, piece);
  if (firstText_ != nullptr) keepFirstText(piece);
  dataLeft_ -= n;
  if (dataLeft_ == 0) endData();
  return p + n;
}

void AdifReader::endData() {
  if (field_ != AdifField::kOther) record_.endPieces(field_);
  if (firstText_ != nullptr) {
    **firstText_ = std::string(trimBlanks(**firstText_));
    firstText_ = nullptr;
  }
  field_ = AdifField::kOther;
  phase_ = Phase::kText;
}

void AdifReader::keepFirstText(std::string_view piece) {
  std::string& text = **firstText_;
  text.append(piece.substr(0, kKeptFactText - text.size()));
}

const char* AdifReader::scanUsualTags(const char* p, const char* end) {
  // Everything here stays in locals until the scan leaves. The log has
  // opened: only an <EOH> moves on from the header.
  UsualTag tag;
  bool inRecords = part_ == Part::kRecords;
  std::size_t place = tagPlace_;
  while (end - p > kUsualSpan) {
    if (!readUsualTag(p, tag, knownTags_[place++ % knownTags_.size()])) {
      tagPlace_ = place;
      return p;
    }
    const char* resume = tag.after;
    const KnownTag& known = *tag.known;
    if (!known.specifier) {
      // Only <EOR> and <EOH> do anything; <EOR> mostly ends a record.
      if (known.endOfRecord) {
        place = 0;
        if (inRecords && record_.hasFields() && endRecord()) {
          tagPlace_ = place;
          return resume;
        }
      } else if (known.endOfHeader) {
        endTag(false, true);
        inRecords = true;
      }
    } else {
      const AdifField field =
          inRecords ? record_.beginField(known.field) : AdifField::kOther;
      if (field != AdifField::kOther)
        record_.take(field, {resume, std::size_t(tag.dataLength)});
      resume += tag.dataLength;
    }
    // Between specifiers there is mostly a blank or a line break, no more.
    if (*resume == '<') {
      p = resume;
    } else if (resume[1] == '<') {
      p = resume + 1;
    } else {
      p = nextTag(resume + 2, end);
    }
  }
  tagPlace_ = place;
  return p;
}

const char* AdifReader::skipText(const char* p, const char* end) {
  if (part_ == Part::kOpening) {
    while (p != end && isBlankOrBreak(*p)) ++p;
    if (p == end || *p == '<') return p;
    part_ = Part::kHeader;  // text first: a header up to <EOH>
  }
  return nextTag(p, end);
}

void AdifReader::notATag() {
  if (part_ == Part::kOpening) part_ = Part::kHeader;
  phase_ = Phase::kText;
}

void AdifReader::scanBlock() {
  const char* p = pos_;
  const char* const end = end_;
  while (p != end && readyEnd_ != ready_.size()) {
    switch (phase_) {
      case Phase::kText:
        p = skipText(p, end);
        if (p == end) break;
        // The fast scan keeps no texts of the first record.
        if (part_ != Part::kOpening && firstRecord_ == nullptr) {
          const char* const next = scanUsualTags(p, end);
          if (next != p) {
            p = next;
            break;
          }
        }
        ++p;
        name_ = {};
        phase_ = Phase::kName;
        [[fallthrough]];
      case Phase::kName: {
        const char* const start = p;
        while (p != end && isNameCharacter(*p)) ++p;
        std::string_view name(start, std::size_t(p - start));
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
          if (endTag(endOfRecord, !endOfRecord && isNamed(name, "EOH")))
            endRecord();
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
        for (; p != end && isAsciiDigit(*p); ++p)
          length =
              std::min(length * 10 + std::uint64_t(*p - '0'), kEndlessData);
        dataLeft_ = length;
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
  if (pos_ != end_) return true;
  const std::string_view block = blocks_.next();
  pos_ = block.data();
  end_ = pos_ + block.size();
  return !block.empty();
}

bool opensAsAdif(std::string_view head) {
  MemoryByteSource source(head);
  AdifReader reader(source);
  QsoFields qso{};
  while (reader.readRecord(qso)) {
  }
  return reader.sawRecordsStart();
}

}  // namespace vwv
