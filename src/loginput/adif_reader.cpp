#include "loginput/adif_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vwv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A data length beyond the end of any log: longer ones are the same.
constexpr std::uint64_t kEndlessData = 1'000'000'000'000'000'000;

// The characters of a name, letters in capitals; 0 for every other.
constexpr std::array<char, 256> kNameCharacters = [] {
  std::array<char, 256> characters{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_') {
      characters[std::size_t(c)] = char(c);
    } else if (c >= 'a' && c <= 'z') {
      characters[std::size_t(c)] = char(c - 'a' + 'A');
    }
  }
  return characters;
}();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isBlankOrBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

AdifReader::AdifReader(ByteSource& source, std::size_t blockSize)
    : source_(source),
      // Room for a byte order mark in the first block.
      blockSize_(std::max(blockSize, kByteOrderMark.size())),
      block_(std::make_unique_for_overwrite<char[]>(blockSize_)) {}

bool AdifReader::readRecord(QsoFields& qso) {
  bool ended = false;
  while (!ended && fill()) ended = scanBlock();
  // At the end of the log the last record needs no <EOR>.
  if (!ended && (part_ != Part::kRecords || record_.fieldCount() == 0))
    return false;
  qso = record_.decode();
  record_ = AdifRecord();
  return true;
}

bool AdifReader::scanBlock() {
  const char* p = pos_;
  const char* const end = end_;
  bool recordEnded = false;
  while (p != end && !recordEnded) {
    switch (phase_) {
      case Phase::kText:
        p = skipText(p, end);
        if (p == end) break;
        ++p;
        nameLength_ = 0;
        phase_ = Phase::kName;
        [[fallthrough]];
      case Phase::kName:
        for (; p != end; ++p) {
          const char c = kNameCharacters[std::uint8_t(*p)];
          if (c == 0) break;
          if (nameLength_ < kNameKept) name_[nameLength_] = c;
          ++nameLength_;
        }
        if (p == end) break;
        if (*p == '>') {
          ++p;
          phase_ = Phase::kText;
          recordEnded = endTag();
          break;
        }
        if (*p != ':' || nameLength_ == 0) {
          notATag();
          break;
        }
        ++p;
        lengthDigits_ = false;
        dataLeft_ = 0;
        phase_ = Phase::kLength;
        [[fallthrough]];
      case Phase::kLength:
        for (; p != end && isDigit(*p); ++p) {
          dataLeft_ =
              std::min(dataLeft_ * 10 + std::uint64_t(*p - '0'), kEndlessData);
          lengthDigits_ = true;
        }
        if (p == end) break;
        if (!lengthDigits_ || (*p != '>' && *p != ':')) {
          notATag();
          break;
        }
        if (*p++ == '>') {
          beginData();
          break;
        }
        phase_ = Phase::kType;
        [[fallthrough]];
      case Phase::kType:
        if (p == end) break;
        if (!isLetter(*p)) {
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
        ++p;
        beginData();
        break;
      case Phase::kData: {
        const auto n = std::size_t(
            std::min(dataLeft_, std::uint64_t(end - p)));
        if (field_ != AdifField::kOther) record_.feed(field_, {p, n});
        p += n;
        dataLeft_ -= n;
        if (dataLeft_ == 0) phase_ = Phase::kText;
        break;
      }
    }
  }
  pos_ = p;
  return recordEnded;
}

const char* AdifReader::skipText(const char* p, const char* end) {
  if (part_ == Part::kOpening) {
    while (p != end && isBlankOrBreak(*p)) ++p;
    if (p == end || *p == '<') return p;
    part_ = Part::kHeader;  // text first: a header up to <EOH>
  }
  // Between specifiers there is mostly a blank or a line break, no more.
  for (int i = 0; i < 2 && p != end; ++i, ++p) {
    if (*p == '<') return p;
  }
  const void* hit = std::memchr(p, '<', std::size_t(end - p));
  return hit ? static_cast<const char*>(hit) : end;
}

bool AdifReader::endTag() {
  const std::string_view name =
      nameLength_ == 3 ? std::string_view(name_.data(), 3) : "";
  const bool endOfRecord = name == "EOR";
  const bool endOfHeader = name == "EOH";
  if (part_ == Part::kOpening)
    part_ = endOfRecord || endOfHeader ? Part::kRecords : Part::kHeader;
  if (endOfHeader) {
    // What came since the last record was a header.
    part_ = Part::kRecords;
    record_ = AdifRecord();
    return false;
  }
  return endOfRecord && part_ == Part::kRecords && record_.fieldCount() > 0;
}

void AdifReader::beginData() {
  if (part_ == Part::kOpening) part_ = Part::kRecords;
  field_ = AdifField::kOther;
  if (part_ == Part::kRecords) {
    if (nameLength_ <= kNameKept)
      field_ = adifFieldNamed({name_.data(), nameLength_});
    record_.beginField(field_);
  }
  phase_ = dataLeft_ != 0 ? Phase::kData : Phase::kText;
}

void AdifReader::notATag() {
  if (part_ == Part::kOpening) part_ = Part::kHeader;
  phase_ = Phase::kText;
}

bool AdifReader::fill() {
  while (pos_ == end_) {
    if (atEnd_) return false;
    char* const block = block_.get();
    std::size_t n = source_.read(block, blockSize_);
    if (!started_) {
      // A byte order mark may come in more than one read.
      for (std::size_t more = n; more != 0 && n < kByteOrderMark.size();
           n += more)
        more = source_.read(block + n, blockSize_ - n);
    }
    if (n == 0) {
      atEnd_ = true;
      return false;
    }
    pos_ = block;
    end_ = block + n;
    if (!started_ && std::string_view(block, n).starts_with(kByteOrderMark))
      pos_ += kByteOrderMark.size();
    started_ = true;
  }
  return true;
}

}  // namespace vwv
