// Reads the fuzzer's bytes as an ADIF log, once in large blocks, where most
// values lie whole in a block, and once in tiny blocks, in reads of a few
// bytes, where every tag and value straddles them. Both must give the same
// records and see the same start of the records; every
// record must hold values in their ranges, and there is at most one record
// for every five bytes (the shortest specifier, "<A:0>"), with an exchange
// text and a call no longer than the reader keeps. Cut where a watch cuts
// it, it has the same records, but for the last at most.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "loginput/adif_reader.h"
#include "loginput/complete_part.h"
#include "loginput/exchange_table.h"
#include "loginput/field_decoding.h"
#include "loginput/log_input.h"
#include "loginput/memory_byte_source.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// A record's fields, with its exchange's text and its call copied out of the
// reader.
struct Record {
  vwv::QsoFields fields;
  std::string exch;
  std::string call;
  bool operator==(const Record&) const = default;
};

struct Read {
  std::vector<Record> records;
  bool sawRecordsStart = false;
};

Read readAll(std::string_view bytes, std::size_t chunk, std::size_t blockSize) {
  vwv::MemoryByteSource source(bytes, chunk);
  vwv::AdifReader reader(source, blockSize);
  Read read;
  vwv::QsoFields qso{};
  while (reader.next(qso)) {
    require(qso.band >= 0 && qso.band < vwv::kBandCount);
    require(qso.day >= -9 && qso.day <= 99);
    require(qso.hour >= -9 && qso.hour <= 99);
    require(qso.state == -1 ||
            (qso.state >= 1 && qso.state <= vwv::kKnownStateCount));
    require(qso.exch.size() <= vwv::kKeptExchangeText);
    require(qso.call.size() <= vwv::kKeptCallText);
    const std::string exch(qso.exch);
    const std::string call(qso.call);
    qso.exch = {};
    qso.call = {};
    read.records.push_back({qso, exch, call});
    require(read.records.size() <= bytes.size() / 5 + 1);
  }
  require(!reader.next(qso));
  read.sawRecordsStart = reader.sawRecordsStart();
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = 1 + data[0] % 8;
  const std::size_t blockSize = 4 + data[0] / 8 % 22;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1,
                               size - 1);
  const Read whole = readAll(bytes, std::size_t(-1), 1 << 17);
  const Read pieces = readAll(bytes, chunk, blockSize);
  require(whole.records == pieces.records);
  require(whole.sawRecordsStart == pieces.sawRecordsStart);
  // What a watch counts of a log that is still written: cut after its last
  // <EOR> or <EOH>, it has the whole log's records, but for the last at most.
  vwv::MemoryByteSource source(bytes);
  if (vwv::LogInput(source).detection().kind == vwv::LogKind::kAdif) {
    const Read complete = readAll(bytes.substr(0, vwv::completeLogPart(bytes)),
                                  std::size_t(-1), 1 << 17);
    require(complete.records.size() <= whole.records.size());
    require(complete.records.size() + 1 >= whole.records.size());
    require(std::equal(complete.records.begin(), complete.records.end(),
                       whole.records.begin()));
  }
  return 0;
}
