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
#include "loginput/qso_fields.h"

namespace vwv {

// The texts of the fields of a log's first record that tell the log apart,
// each the first of its name in the record: its first kKeptFactText
// characters, trimmed of blanks; nothing for a field the record lacks.
struct AdifFirstRecord {
  std::optional<std::string> stationCallsign;
  std::optional<std::string> op;  // OPERATOR
  std::optional<std::string> contestId;
  std::optional<std::string> qsoDate;
};

// The characters kept of a text of AdifFirstRecord: more than any call sign
// or contest name.
inline constexpr std::size_t kKeptFactText = 64;

// Reads an ADIF log record by record. A data specifier is "<" NAME ":"
// LENGTH [":" TYPE] ">" and exactly LENGTH bytes of data; <EOH> ends the
// header and <EOR> a record; names are in any case. Everything else between
// specifiers is skipped. A log whose first character that is no blank or
// line break starts a specifier, <EOH> or <EOR> has no header. A UTF-8 byte
// order mark at the start is dropped.
//
// The log is read in blocks and a specifier may straddle two of them, so the
// scan is a small machine that can stop at any byte and go on with the next
// block; a name or value that lies whole in the block is read where it is.
// Where a tag of the usual shape lies whole in the block with its data, it
// is read at once instead, and its name is known without a look at its
// characters when the tag at the same place in the last record had the same
// bytes. Both scans read every tag alike, which the tests and the fuzz
// target check by reading logs also in blocks too small for the fast one.
// The reader keeps a fixed few bytes of each record, whatever the log holds,
// and decodes records a few dozen at a time.
class AdifReader {
 public:
  // When `firstRecord` is given, the reader also keeps there the texts of
  // the first record's fields.
  explicit AdifReader(ByteSource& source, std::size_t blockSize = 1 << 17,
                      AdifFirstRecord* firstRecord = nullptr);

  // Reads the next record and returns its band, day, hour and exchange in
  // `qso`; false when no record is left. A record holds at least one
  // specifier; the last one needs no <EOR>. Throws IoError when a read fails.
  // Inline, as it runs for every record of a log.
  bool readRecord(QsoFields& qso) {
    if (readyBegin_ == readyEnd_ && !decodeMore()) return false;
    qso = ready_[readyBegin_++];
    return true;
  }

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
    std::string_view text() const { return {chars_.data(), size_}; }
    bool empty() const { return size_ == 0; }

   private:
    std::array<char, 17> chars_{};
    std::uint8_t size_ = 0;
  };

  // The bytes of a tag's name and the character after it, as last read at a
  // place in a record, and what they were found to be: a log's records
  // mostly hold the same tags in the same order, and the same bytes are read
  // the same way.
  struct KnownTag {
    // The bytes at the low end of two words, and which they are; no bytes
    // match until some are known.
    std::uint64_t low = 1;
    std::uint64_t high = 0;
    std::uint64_t lowMask = 0;
    std::uint64_t highMask = 0;
    AdifField field = AdifField::kOther;
    std::uint8_t afterName = 0;  // from the "<" to the byte after ":" or ">"
    bool specifier = false;      // ":" after the name, not ">"
    bool endOfRecord = false;
    bool endOfHeader = false;
  };
  // A tag of the usual shape, as readUsualTag reads it.
  struct UsualTag;

  // Reads the tag at the "<" at `p` into `tag`; false when it is of another
  // shape, or no tag. `known` is the tag last read at this place in a
  // record: when the bytes of its name and the character after it are these
  // bytes, so are its name and field; else they are read and kept there.
  static bool readUsualTag(const char* p, UsualTag& tag, KnownTag& known);
  static bool learnTag(const char* p, std::uint64_t low, std::uint64_t high,
                       KnownTag& known);

  // Records decoded at a time.
  static constexpr std::size_t kReadyRecords = 64;

  // Decodes records until some are ready or the log ends; false when none
  // is left.
  bool decodeMore();
  // Decodes the record read and starts the next; returns true when no more
  // records can be made ready.
  bool endRecord();
  // Scans from pos_ to the end of the block, or until kReadyRecords records
  // are ready.
  void scanBlock();
  // Reads the tags from the "<" at `p` on, and the text between them, as
  // long as each is of the usual shape and lies in the block with some bytes
  // to spare, and no more records can be made ready. Returns where the scan
  // goes on: `p` itself when the byte-by-byte scan must read that tag, which
  // it reads alike.
  const char* scanUsualTags(const char* p, const char* end);
  // Returns the first "<" in [p, end), or end; settles the log's opening
  // when it is still open.
  const char* skipText(const char* p, const char* end);
  // Ends the tag "<" NAME ">", which ends a record or the header as
  // `endOfRecord` and `endOfHeader` say; returns true when it ends a record.
  bool endTag(bool endOfRecord, bool endOfHeader);
  // Starts the data of a specifier at `p`, whose field named_ and length
  // dataLeft_ say; returns where the scan goes on.
  const char* beginData(const char* p, const char* end);
  // Takes what is in the block of the data left; returns where it ends.
  const char* takeData(const char* p, const char* end);
  // Ends the data of a specifier whose value came in pieces.
  void endData();
  // The bytes from "<" on start no tag: they are text.
  void notATag();
  // Adds `piece` to the text of the first record's field being read.
  void keepFirstText(std::string_view piece);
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
  // One for each place in a record: a logbook's export has some fifty fields.
  std::array<KnownTag, 64> knownTags_{};
  std::size_t tagPlace_ = 0;  // of the next tag in its record
  std::array<QsoFields, kReadyRecords> ready_{};
  std::array<ExchangeText, kReadyRecords> readyTexts_{};  // their exch
  std::size_t readyBegin_ = 0;
  std::size_t readyEnd_ = 0;
  // Where the texts of the first record go until it ends; nullptr then.
  AdifFirstRecord* firstRecord_;
  std::optional<std::string>* firstText_ = nullptr;  // the field being read
};

// Returns true when `head`, the start of a log, opens as ADIF: after a byte
// order mark, its first character that is no blank or line break starts a
// data specifier, <EOH> or <EOR>, or it holds an <EOH> tag.
bool opensAsAdif(std::string_view head);

}  // namespace vwv

#endif  // VWV_LOGINPUT_ADIF_READER_H_
