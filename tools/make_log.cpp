// make_log: writes a synthetic contest log for timing and stress runs of vwv.
//
//   make_log KIND LINES OUTFILE [SEED]
//
// KIND is "cabrillo" (template-aligned columns), "cabrillo-single" (the same
// log with each run of blanks in its QSO lines made one blank), "vexo" (the
// Vexo fixed-column text export) or "adif" (a header, then one record a line
// as a contest logger exports it: CALL, QSO_DATE, TIME_ON, BAND, FREQ, MODE
// and SRX_STRING). LINES is the number of QSO lines, or records. The content
// is pseudo-random but fully determined by SEED (default 1), so a given
// command line always yields the same bytes.
// QSO times advance evenly over 48 hours from 2024-02-17 00:00.

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace vwv {
namespace {

constexpr std::string_view kUsage =
    "usage: make_log KIND LINES OUTFILE [SEED]\n"
    "  KIND   cabrillo | cabrillo-single | vexo | adif\n"
    "  LINES  number of QSO lines (0 or more)\n"
    "  SEED   unsigned integer, default 1\n";

constexpr std::string_view kOwnCall = "8P9ZZ";
constexpr std::string_view kSentPower = "1000";
constexpr std::string_view kVexoSignature =
    "vExo for Windows  Ver 5.2  ALL QSO list";

// Keeps the timestamps inside one month, whatever LINES is.
constexpr std::uint64_t kSpanMinutes = 48 * 60;
constexpr int kFirstDay = 17;

// Large blocks keep the fwrite count (and syscall count) low.
constexpr std::size_t kFlushAt = std::size_t{1} << 22;

// Bound so that index * kSpanMinutes cannot overflow 64 bits.
constexpr std::uint64_t kMaxLines = 1'000'000'000'000;

enum class Kind { kCabrillo, kCabrilloSingle, kVexo, kAdif };

// xorshift64*: tiny, fast and good enough for test data.
class Random {
 public:
  explicit Random(std::uint64_t seed) {
    // splitmix64 step so that nearby seeds give unrelated streams and a zero
    // seed does not leave xorshift stuck at zero.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    state_ = (z ^ (z >> 31)) | 1u;
  }

  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Du;
  }

  // Uniform enough in [0, n) for n well below 2^32; avoids a division.
  std::uint32_t Below(std::uint32_t n) {
    return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
  }

 private:
  std::uint64_t state_;
};

template <typename T, std::size_t N>
const T& PickOne(Random& random, const std::array<T, N>& items) {
  static_assert(N > 0 && N < (std::size_t{1} << 32));
  return items[random.Below(static_cast<std::uint32_t>(N))];
}

struct Band {
  std::string_view vexo;  // exactly three characters, as the export has them
  std::string_view adif;  // the band's name in ADIF
  int weight;             // out of 100
  int cw_low_khz;
  int cw_span_khz;
  int ph_low_khz;
  int ph_span_khz;
  bool designator_only;  // 2 m is logged by band designator, not in kHz
};

constexpr auto kBands = std::to_array<Band>({
    {"1.9", "160m", 6, 1800, 40, 1840, 160, false},
    {"3.5", "80m", 14, 3500, 100, 3700, 300, false},
    {"7  ", "40m", 18, 7000, 125, 7125, 175, false},
    {"14 ", "20m", 24, 14000, 150, 14150, 200, false},
    {"21 ", "15m", 18, 21000, 200, 21200, 250, false},
    {"28 ", "10m", 15, 28000, 300, 28300, 1400, false},
    {"50 ", "6m", 3, 50000, 100, 50100, 400, false},
    {"144", "2m", 2, 144, 0, 144, 0, true},
});

constexpr int TotalBandWeight() {
  int total = 0;
  for (const Band& band : kBands) total += band.weight;
  return total;
}
static_assert(TotalBandWeight() == 100, "PickBand rolls 0..99");

struct Area {
  std::string_view exchange;
  std::string_view prefix;  // a digit alone means "pick a US prefix + digit"
};

constexpr auto kAreas = std::to_array<Area>({
    {"CT", "1"},   {"MA", "1"},    {"ME", "1"},    {"NH", "1"},
    {"RI", "1"},   {"VT", "1"},    {"NY", "2"},    {"NJ", "2"},
    {"DE", "3"},   {"PA", "3"},    {"MD", "3"},    {"DC", "3"},
    {"AL", "4"},   {"GA", "4"},    {"KY", "4"},    {"NC", "4"},
    {"FL", "4"},   {"SC", "4"},    {"TN", "4"},    {"VA", "4"},
    {"AR", "5"},   {"LA", "5"},    {"MS", "5"},    {"NM", "5"},
    {"TX", "5"},   {"OK", "5"},    {"CA", "6"},    {"AZ", "7"},
    {"ID", "7"},   {"MT", "7"},    {"NV", "7"},    {"OR", "7"},
    {"UT", "7"},   {"WA", "7"},    {"WY", "7"},    {"MI", "8"},
    {"OH", "8"},   {"WV", "8"},    {"IL", "9"},    {"IN", "9"},
    {"WI", "9"},   {"CO", "0"},    {"IA", "0"},    {"KS", "0"},
    {"MN", "0"},   {"MO", "0"},    {"NE", "0"},    {"ND", "0"},
    {"SD", "0"},   {"AK", "KL7"},  {"HI", "KH6"},  {"NB", "VE9"},
    {"NS", "VE1"}, {"PEI", "VY2"}, {"NF", "VO1"},  {"LAB", "VO2"},
    {"PQ", "VE2"}, {"ON", "VE3"},  {"MB", "VE4"},  {"SK", "VE5"},
    {"AB", "VE6"}, {"BC", "VE7"},  {"NMT", "VE8"}, {"YU", "VY1"},
});
static_assert(kAreas.size() == 64, "one entry per known exchange");

constexpr auto kUsPrefixes = std::to_array<std::string_view>(
    {"W", "K", "N", "WA", "WB", "KA", "KB", "KC", "KD", "AA", "AB", "AC"});

// Exchanges the tool must not count, sent by stations outside W/VE.
constexpr auto kOtherExchanges =
    std::to_array<std::string_view>({"DX", "100", "KW", "500", "ZZ"});
constexpr auto kOtherPrefixes =
    std::to_array<std::string_view>({"KP4", "9Y4", "XE2", "ZF2", "V31", "J68"});
constexpr std::uint32_t kOtherPercent = 5;
constexpr std::uint32_t kCwPercent = 70;

struct Qso {
  int day;
  int hour;
  int minute;
  std::size_t band;
  bool cw;
  int khz;
  char call[12];
  std::size_t call_len;
  std::string_view exchange;
  std::size_t area;  // index into kAreas, or kAreas.size() for others
};

inline char* PutTwo(char* out, int value) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
  return out + 2;
}

inline char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// Writes the decimal digits of value right-aligned in out[0, width).
inline void PutRight(char* out, int width, int value) {
  int pos = width;
  do {
    out[--pos] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && pos > 0);
  while (pos > 0) out[--pos] = ' ';
}

inline char* PutDecimal(char* out, int value) {
  char digits[12];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  return Put(out, std::string_view(
                      digits, static_cast<std::size_t>(result.ptr - digits)));
}

std::size_t PickBand(Random& random) {
  auto roll = static_cast<int>(random.Below(100));
  for (std::size_t i = 0; i < kBands.size(); ++i) {
    roll -= kBands[i].weight;
    if (roll < 0) return i;
  }
  return kBands.size() - 1;
}

void AppendSuffix(Random& random, Qso& qso, std::uint32_t letters) {
  for (std::uint32_t i = 0; i < letters; ++i) {
    qso.call[qso.call_len++] = static_cast<char>('A' + random.Below(26));
  }
}

void MakeCall(Random& random, Qso& qso) {
  qso.call_len = 0;
  if (random.Below(100) < kOtherPercent) {
    std::string_view prefix = PickOne(random, kOtherPrefixes);
    std::memcpy(qso.call, prefix.data(), prefix.size());
    qso.call_len = prefix.size();
    AppendSuffix(random, qso, 2 + random.Below(2));
    qso.exchange = PickOne(random, kOtherExchanges);
    qso.area = kAreas.size();
    return;
  }
  qso.area = random.Below(static_cast<std::uint32_t>(kAreas.size()));
  const Area& area = kAreas[qso.area];
  qso.exchange = area.exchange;
  if (area.prefix.size() == 1) {
    std::string_view us = PickOne(random, kUsPrefixes);
    std::memcpy(qso.call, us.data(), us.size());
    qso.call_len = us.size();
    qso.call[qso.call_len++] = area.prefix[0];
    // One-letter prefixes go with longer suffixes, as real ones mostly do.
    AppendSuffix(random, qso, us.size() == 1 ? 2 + random.Below(2) : 3);
  } else {
    std::memcpy(qso.call, area.prefix.data(), area.prefix.size());
    qso.call_len = area.prefix.size();
    AppendSuffix(random, qso, 2 + random.Below(2));
  }
}

void MakeQso(Random& random, std::uint64_t index, std::uint64_t lines,
             Qso& qso) {
  auto minutes = static_cast<int>(index * kSpanMinutes / lines);
  qso.day = kFirstDay + minutes / (24 * 60);
  qso.hour = minutes / 60 % 24;
  qso.minute = minutes % 60;
  qso.band = PickBand(random);
  qso.cw = random.Below(100) < kCwPercent;
  const Band& band = kBands[qso.band];
  if (band.designator_only) {
    qso.khz = band.cw_low_khz;
  } else if (qso.cw) {
    qso.khz = band.cw_low_khz +
              static_cast<int>(
                  random.Below(static_cast<std::uint32_t>(band.cw_span_khz)));
  } else {
    qso.khz = band.ph_low_khz +
              static_cast<int>(
                  random.Below(static_cast<std::uint32_t>(band.ph_span_khz)));
  }
  MakeCall(random, qso);
}

// Columns 1-81 of the contest's 80-column QSO template (transmitter id at 81).
struct CabrilloTemplate {
  std::array<char, 82> text;
  CabrilloTemplate() {
    text.fill(' ');
    std::memcpy(&text[0], "QSO:", 4);
    std::memcpy(&text[14], "2024-02-", 8);
    std::memcpy(&text[30], kOwnCall.data(), kOwnCall.size());
    std::memcpy(&text[48], kSentPower.data(), kSentPower.size());
    text[80] = '0';
    text[81] = '\n';
  }
};

std::size_t FormatCabrillo(const CabrilloTemplate& layout, const Qso& qso,
                           char* out) {
  std::memcpy(out, layout.text.data(), layout.text.size());
  PutRight(out + 5, 5, qso.khz);
  Put(out + 11, qso.cw ? "CW" : "PH");
  PutTwo(out + 22, qso.day);
  PutTwo(PutTwo(out + 25, qso.hour), qso.minute);
  std::string_view rst = qso.cw ? "599" : "59 ";
  Put(out + 44, rst);
  std::memcpy(out + 55, qso.call, qso.call_len);
  Put(out + 69, rst);
  Put(out + 73, qso.exchange);
  return layout.text.size();
}

std::size_t FormatCabrilloSingle(const Qso& qso, char* out) {
  char* p = Put(out, "QSO: ");
  p = PutDecimal(p, qso.khz);
  p = Put(p, qso.cw ? " CW 2024-02-" : " PH 2024-02-");
  p = PutTwo(p, qso.day);
  *p++ = ' ';
  p = PutTwo(PutTwo(p, qso.hour), qso.minute);
  *p++ = ' ';
  p = Put(p, kOwnCall);
  std::string_view rst = qso.cw ? "599" : "59";
  *p++ = ' ';
  p = Put(p, rst);
  *p++ = ' ';
  p = Put(p, kSentPower);
  *p++ = ' ';
  p = Put(p, std::string_view(qso.call, qso.call_len));
  *p++ = ' ';
  p = Put(p, rst);
  *p++ = ' ';
  p = Put(p, qso.exchange);
  p = Put(p, " 0\n");  // the transmitter, as on the template
  return static_cast<std::size_t>(p - out);
}

// The export flags the first QSO with an area on a band (column 55) and the
// first with an area at all (column 61); the tool ignores both, but real
// exports have them, so the generated ones do too.
class VexoMarks {
 public:
  VexoMarks() {
    for (auto& row : per_band_) row.fill(false);
    any_.fill(false);
  }

  void Apply(const Qso& qso, char* line) {
    if (qso.area >= kAreas.size()) return;
    if (!per_band_[qso.area][qso.band]) {
      per_band_[qso.area][qso.band] = true;
      line[54] = '*';
    }
    if (!any_[qso.area]) {
      any_[qso.area] = true;
      line[60] = '*';
    }
  }

 private:
  std::array<std::array<bool, kBands.size()>, kAreas.size()> per_band_;
  std::array<bool, kAreas.size()> any_;
};

std::size_t FormatVexo(const Qso& qso, VexoMarks& marks, char* out) {
  constexpr std::size_t kWidth = 75;
  std::memset(out, ' ', kWidth);
  std::memcpy(out, "2024-02-", 8);
  PutTwo(out + 8, qso.day);
  PutTwo(out + 11, qso.hour);
  out[13] = ':';
  PutTwo(out + 14, qso.minute);
  std::memcpy(out + 17, qso.call, qso.call_len);
  std::string_view rst = qso.cw ? "599" : "59 ";
  Put(out + 30, rst);
  Put(out + 42, rst);
  Put(out + 46, qso.exchange);
  marks.Apply(qso, out);
  Put(out + 66, kBands[qso.band].vexo);
  Put(out + 71, qso.cw ? "CW  " : "SSB ");
  out[kWidth] = '\r';
  out[kWidth + 1] = '\n';
  return kWidth + 2;
}

// Appends the data specifier <NAME:LENGTH>VALUE and a blank.
char* PutField(char* out, std::string_view name, std::string_view value) {
  *out++ = '<';
  out = Put(out, name);
  *out++ = ':';
  out = PutDecimal(out, static_cast<int>(value.size()));
  *out++ = '>';
  out = Put(out, value);
  *out++ = ' ';
  return out;
}

std::size_t FormatAdif(const Qso& qso, char* out) {
  char date[8] = {'2', '0', '2', '4', '0', '2'};
  PutTwo(date + 6, qso.day);
  char time[4];
  PutTwo(PutTwo(time, qso.hour), qso.minute);
  // FREQ in MHz: kHz with a point three digits from the right; a band
  // logged by designator as it is.
  char freq[12];
  std::size_t freq_len = 0;
  if (kBands[qso.band].designator_only) {
    freq_len = static_cast<std::size_t>(PutDecimal(freq, qso.khz) - freq);
  } else {
    char* p = PutDecimal(freq, qso.khz / 1000);
    *p++ = '.';
    PutRight(p, 3, qso.khz % 1000);
    for (int i = 0; i < 3; ++i) {
      if (p[i] == ' ') p[i] = '0';
    }
    freq_len = static_cast<std::size_t>(p + 3 - freq);
  }
  char exchange[12];
  char* e = Put(exchange, qso.cw ? "599 " : "59 ");
  e = Put(e, qso.exchange);
  char* p = PutField(out, "CALL", std::string_view(qso.call, qso.call_len));
  p = PutField(p, "QSO_DATE", std::string_view(date, 8));
  p = PutField(p, "TIME_ON", std::string_view(time, 4));
  p = PutField(p, "BAND", kBands[qso.band].adif);
  p = PutField(p, "FREQ", std::string_view(freq, freq_len));
  p = PutField(p, "MODE", qso.cw ? "CW" : "SSB");
  p = PutField(
      p, "SRX_STRING",
      std::string_view(exchange, static_cast<std::size_t>(e - exchange)));
  p = Put(p, "<EOR>\n");
  return static_cast<std::size_t>(p - out);
}

class Output {
 public:
  Output(std::FILE* file, const char* path) : file_(file), path_(path) {
    buffer_.reserve(kFlushAt + 256);
  }

  std::string& buffer() { return buffer_; }

  bool MaybeFlush() { return buffer_.size() < kFlushAt || Flush(); }

  bool Flush() {
    if (buffer_.empty()) return true;
    std::size_t written = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    if (written != buffer_.size()) return Fail("write");
    buffer_.clear();
    return true;
  }

  bool Close() {
    bool ok = Flush();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0 && ok) return Fail("close");
    return ok;
  }

  ~Output() {
    if (file_ != nullptr) std::fclose(file_);
  }

 private:
  bool Fail(const char* what) {
    int error = errno;
    std::fprintf(stderr, "make_log: cannot %s %s: %s\n", what, path_,
                 error != 0 ? std::strerror(error) : "I/O error");
    return false;
  }

  std::FILE* file_;
  const char* path_;
  std::string buffer_;
};

bool ParseKind(std::string_view text, Kind& kind) {
  if (text == "cabrillo") {
    kind = Kind::kCabrillo;
  } else if (text == "cabrillo-single") {
    kind = Kind::kCabrilloSingle;
  } else if (text == "vexo") {
    kind = Kind::kVexo;
  } else if (text == "adif") {
    kind = Kind::kAdif;
  } else {
    return false;
  }
  return true;
}

bool ParseUnsigned(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int UsageError(const char* message, const char* argument) {
  std::fprintf(stderr, "make_log: %s '%s'\n%.*s", message, argument,
               static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

bool WriteLog(Kind kind, std::uint64_t lines, std::uint64_t seed,
              Output& output) {
  std::string& buffer = output.buffer();
  if (kind == Kind::kVexo) {
    buffer.append(kVexoSignature).append("\r\n");
  } else if (kind == Kind::kAdif) {
    buffer.append(
        "ADIF export of vwv make_log\n"
        "<ADIF_VER:5>3.1.4\n"
        "<PROGRAMID:8>make_log\n"
        "<EOH>\n");
  } else {
    buffer.append(
        "START-OF-LOG: 3.0\n"
        "CONTEST: DX-TEST\n"
        "CALLSIGN: ");
    buffer.append(kOwnCall).append(
        "\n"
        "CATEGORY-OPERATOR: SINGLE-OP\n"
        "CATEGORY-BAND: ALL\n"
        "CATEGORY-MODE: MIXED\n"
        "CREATED-BY: vwv make_log\n");
  }

  Random random(seed);
  CabrilloTemplate layout;
  VexoMarks marks;
  Qso qso{};
  char line[128];
  for (std::uint64_t i = 0; i < lines; ++i) {
    MakeQso(random, i, lines, qso);
    std::size_t size = 0;
    switch (kind) {
      case Kind::kCabrillo:
        size = FormatCabrillo(layout, qso, line);
        break;
      case Kind::kCabrilloSingle:
        size = FormatCabrilloSingle(qso, line);
        break;
      case Kind::kVexo:
        size = FormatVexo(qso, marks, line);
        break;
      case Kind::kAdif:
        size = FormatAdif(qso, line);
        break;
    }
    buffer.append(line, size);
    if (!output.MaybeFlush()) return false;
  }

  if (kind == Kind::kCabrillo || kind == Kind::kCabrilloSingle)
    buffer.append("END-OF-LOG:\n");
  return output.Close();
}

int Run(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "%.*s", static_cast<int>(kUsage.size()),
                 kUsage.data());
    return 2;
  }
  Kind kind;
  if (!ParseKind(argv[1], kind)) return UsageError("unknown KIND", argv[1]);
  std::uint64_t lines = 0;
  if (!ParseUnsigned(argv[2], lines) || lines > kMaxLines) {
    return UsageError("bad LINES", argv[2]);
  }
  std::uint64_t seed = 1;
  if (argc == 5 && !ParseUnsigned(argv[4], seed)) {
    return UsageError("bad SEED", argv[4]);
  }
  const char* path = argv[3];
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    std::fprintf(stderr, "make_log: cannot open %s: %s\n", path,
                 std::strerror(errno));
    return 1;
  }
  Output output(file, path);
  return WriteLog(kind, lines, seed, output) ? 0 : 1;
}

}  // namespace
}  // namespace vwv

int main(int argc, char** argv) { return vwv::Run(argc, argv); }
