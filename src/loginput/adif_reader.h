#ifndef VWV_LOGINPUT_ADIF_READER_H_
#define VWV_LOGINPUT_ADIF_READER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "loginput/adif_record.h"
#include "loginput/byte_source.h"
#include "loginput/log_blocks.h"
#include "loginput/qso_reader.h"

namespace vwv {

// Reads an ADIF log record by record. A data specifier is "<" NAME ":"
// LENGTH [":" TYPE] ">" and exactly LENGTH bytes of data; <EOH> ends the
// header and <EOR> a record; names are in any case. Everything else between
// specifiers is skipped. A log whose first character that is no blank or
// line break starts a specifier, <EOH> or <EOR> has no header. A UTF-8 byte
// order mark at the start is dropped.
//
// The log is read in blocks, and a tag or a value may straddle two of them:
// the scan is a small machine that can stop at any byte and go on with the
// next block. A value that lies whole in the block is read where it is; one
// that straddles is taken in pieces, of which the record keeps a fixed few
// bytes, however long the value.
class AdifReader : public QsoReader {
 public:
  explicit AdifReader(ByteSource& source, std::size_t blockSize = 1 << 17);

  // Reads the next record and gives its band, day, hour, exchange and call; a
  // record holds at least one specifier, and the last one needs no <EOR>.
  bool next(QsoFields& qso) override;

  // Returns true once the log has shown that it is ADIF: its first tag
  // opened the records, or an <EOH> was read.
  bool sawRecordsStart() const { return part_ == Part::kRecords; }

 private:
  enum class Phase : std::uint8_t {
    kText,
    kName,
    kLength,
    kType,
    kClose,
    kData
  };
  enum class Part : std::uint8_t { kOpening, kHeader, kRecords };

  // The head of a name that straddles two blocks: one character more than
  // the longest name the reader looks for, so that a longer one is none.
  class NameHead {
   public:
    void add(std::string_view piece);
    void clear() { size_ = 0; }
    std::string_view text() const { return {chars_.data(), size_}; }
    bool empty() const { return size_ == 0; }

   private:
    std::array<char, 17> chars_{};
    std::uint8_t size_ = 0;
  };

  // The texts of the first record's fields that give the log's facts, each
  // the first of its name in the record; nothing for a field it lacks.
  struct FirstRecord {
    std::optional<std::string> stationCallsign;
    std::optional<std::string> op;  // OPERATOR
    std::optional<std::string> contestId;
    std::optional<std::string> qsoDate;
  };

  // Scans from pos_ until a record ends or the block does.
  void scanBlock();
  // Returns the first "<" in [p, end), or end; settles the log's opening
  // when it is still open.
  const char* skipText(const char* p, const char* end);
  // Ends the tag "<" NAME ">", which ends a record or the header as
  // `endOfRecord` and `endOfHeader` say.
  void endTag(bool endOfRecord, bool endOfHeader);
  // Decodes the record read, keeps it for next and starts the next one.
  void endRecord();
  // Starts the data of a specifier at `p`, whose field named_ and length
  // dataLeft_ say; returns where the scan goes on.
  const char* beginData(const char* p, const char* end);
  // Takes what is in the block of the data left; returns where it ends.
  const char* takeData(const char* p, const char* end);
  // Ends the data of a specifier whose value came in pieces.
  void endData();
  // The bytes from "<" on start no tag: they are text.
  void notATag();
  // Makes at least one unread byte available; returns false at the end.
  bool fill();

  LogBlocks blocks_;
  const char* pos_ = nullptr;
  const char* end_ = nullptr;

  Phase phase_ = Phase::kText;
  Part part_ = Part::kOpening;
  NameHead name_;
  AdifField named_ = AdifField::kOther;  // by the name of the specifier
  bool lengthDigits_ = false;
  std::uint64_t dataLeft_ = 0;
  AdifField field_ = AdifField::kOther;  // whose value the record takes
  AdifRecord record_;

  // The record that ended last, with its exchange's and its call's text.
  bool recordEnded_ = false;
  QsoFields ended_{};
  ExchangeText endedText_;
  CallText endedCall_;

  // Until the first record ends: its texts, and the one being read.
  bool inFirstRecord_ = true;
  FirstRecord first_;
  std::optional<std::string>* firstText_ = nullptr;
};

// Returns true when `head`, the start of a log, opens as ADIF: after a byte
// order mark, its first character that is no blank or line break starts a
// data specifier, <EOH> or <EOR>, or it holds an <EOH> tag.
bool opensAsAdif(std::string_view head);

}  // namespace vwv

#endif  // VWV_LOGINPUT_ADIF_READER_H_
