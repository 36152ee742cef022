#include "loginput/adif_record.h"

#include <algorithm>

namespace vwv {

namespace {

struct NamedField {
  std::string_view name;
  AdifField field;
};

constexpr std::array<NamedField, 8> kFieldNames{{
    {"BAND", AdifField::kBand},
    {"FREQ", AdifField::kFreq},
    {"QSO_DATE", AdifField::kQsoDate},
    {"TIME_ON", AdifField::kTimeOn},
    {"SRX_STRING", AdifField::kSrxString},
    {"STATE", AdifField::kState},
    {"DXCC", AdifField::kDxcc},
    {"VE_PROV", AdifField::kVeProv},
}};

struct NamedBand {
  std::string_view name;  // in lower case
  BandIndex band;
};

// Every band name of the format; those the tool does not tell apart collect
// in kOtherBand.
constexpr std::array<NamedBand, 33> kBandNames{{
    {"160m", 0},         {"80m", 1},          {"40m", 2},
    {"20m", 3},          {"15m", 4},          {"10m", 5},
    {"6m", 6},           {"2m", 7},           {"70cm", 8},
    {"23cm", 9},         {"2190m", kOtherBand}, {"630m", kOtherBand},
    {"560m", kOtherBand}, {"60m", kOtherBand},  {"30m", kOtherBand},
    {"17m", kOtherBand},  {"12m", kOtherBand},  {"8m", kOtherBand},
    {"5m", kOtherBand},   {"4m", kOtherBand},   {"1.25m", kOtherBand},
    {"33cm", kOtherBand}, {"13cm", kOtherBand}, {"9cm", kOtherBand},
    {"6cm", kOtherBand},  {"3cm", kOtherBand},  {"1.25cm", kOtherBand},
    {"6mm", kOtherBand},  {"4mm", kOtherBand},  {"2.5mm", kOtherBand},
    {"2mm", kOtherBand},  {"1mm", kOtherBand},  {"submm", kOtherBand},
}};

struct BandEdges {
  std::uint64_t low;  // in millionths of a MHz, both edges included
  std::uint64_t high;
  BandIndex band;
};

constexpr std::uint64_t mhz(std::uint64_t whole, std::uint64_t thousandths) {
  return whole * DecimalValue::kScale + thousandths * 1000;
}

constexpr std::array<BandEdges, 10> kBandEdges{{
    {mhz(1, 800), mhz(2, 0), 0},
    {mhz(3, 500), mhz(4, 0), 1},
    {mhz(7, 0), mhz(7, 300), 2},
    {mhz(14, 0), mhz(14, 350), 3},
    {mhz(21, 0), mhz(21, 450), 4},
    {mhz(28, 0), mhz(29, 700), 5},
    {mhz(50, 0), mhz(54, 0), 6},
    {mhz(144, 0), mhz(148, 0), 7},
    {mhz(420, 0), mhz(450, 0), 8},
    {mhz(1240, 0), mhz(1300, 0), 9},
}};

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalsInLowerCase(std::string_view text, std::string_view lowerName) {
  return text.size() == lowerName.size() &&
         std::equal(text.begin(), text.end(), lowerName.begin(),
                    [](char a, char b) { return lower(a) == b; });
}

// The DXCC entities whose STATE is a state or province of the table:
// Canada, Alaska, Hawaii and the USA.
bool isUsOrCanada(const DecimalValue& dxcc) {
  return dxcc.equals(1) || dxcc.equals(6) || dxcc.equals(110) ||
         dxcc.equals(291);
}

template <std::size_t kCapacity>
StateIndex lookupCode(const ValueHead<kCapacity>& value) {
  return value.cut() ? -1 : lookupTrimmedCode(value.text());
}

}  // namespace

AdifField adifFieldNamed(std::string_view name) {
  for (const NamedField& named : kFieldNames) {
    if (named.name == name) return named.field;
  }
  return AdifField::kOther;
}

void DecimalValue::feed(std::string_view piece) {
  for (const char c : piece) {
    const bool digit = c >= '0' && c <= '9';
    switch (phase_) {
      case Phase::kLeading:
        if (isTrimmed(c)) break;
        phase_ = Phase::kWhole;
        [[fallthrough]];
      case Phase::kWhole:
        if (digit) {
          digits_ = true;
          whole_ = std::min(whole_ * 10 + std::uint64_t(c - '0'), kMaxWhole);
        } else if (c == '.') {
          phase_ = Phase::kFraction;
        } else {
          phase_ = isTrimmed(c) ? Phase::kTrailing : Phase::kBad;
        }
        break;
      case Phase::kFraction:
        if (digit) {
          digits_ = true;
          if (fractionDigits_ < 6) {
            fraction_ = fraction_ * 10 + std::uint64_t(c - '0');
            ++fractionDigits_;
          } else if (c != '0') {
            finer_ = true;
          }
        } else {
          phase_ = isTrimmed(c) ? Phase::kTrailing : Phase::kBad;
        }
        break;
      case Phase::kTrailing:
        if (!isTrimmed(c)) phase_ = Phase::kBad;
        break;
      case Phase::kBad:
        return;
    }
  }
}

BandIndex adifBandNamed(std::string_view name) {
  for (const NamedBand& named : kBandNames) {
    if (equalsInLowerCase(name, named.name)) return named.band;
  }
  return -1;
}

BandIndex bandOfFrequency(const DecimalValue& mhz) {
  for (const BandEdges& edges : kBandEdges) {
    if (mhz.within(edges.low, edges.high)) return edges.band;
  }
  return kOtherBand;
}

void AdifRecord::beginField(AdifField field) {
  ++fieldCount_;
  // A later field of the same name replaces the earlier one.
  switch (field) {
    case AdifField::kBand:
      band_ = {};
      break;
    case AdifField::kFreq:
      freq_ = {};
      break;
    case AdifField::kQsoDate:
      qsoDate_ = {};
      break;
    case AdifField::kTimeOn:
      timeOn_ = {};
      break;
    case AdifField::kSrxString:
      srxString_ = {};
      break;
    case AdifField::kState:
      state_ = {};
      break;
    case AdifField::kDxcc:
      dxcc_ = {};
      break;
    case AdifField::kVeProv:
      veProv_ = {};
      break;
    case AdifField::kOther:
      break;
  }
}

void AdifRecord::feed(AdifField field, std::string_view piece) {
  switch (field) {
    case AdifField::kBand:
      band_.feed(piece);
      break;
    case AdifField::kFreq:
      freq_.feed(piece);
      break;
    case AdifField::kQsoDate:
      qsoDate_.feed(piece);
      break;
    case AdifField::kTimeOn:
      timeOn_.feed(piece);
      break;
    case AdifField::kSrxString:
      srxString_.feed(piece);
      break;
    case AdifField::kState:
      state_.feed(piece);
      break;
    case AdifField::kDxcc:
      dxcc_.feed(piece);
      break;
    case AdifField::kVeProv:
      veProv_.feed(piece);
      break;
    case AdifField::kOther:
      break;
  }
}

QsoFields AdifRecord::decode() const {
  const BandIndex named = band_.cut() ? -1 : adifBandNamed(band_.text());
  StateIndex state = lookupTrimmedCode(srxString_.word());
  if (state < 0) {
    if (!state_.empty()) {
      state = dxcc_.empty() || isUsOrCanada(dxcc_) ? lookupCode(state_) : -1;
    } else {
      state = lookupCode(veProv_);
    }
  }
  return {named >= 0 ? named : bandOfFrequency(freq_),
          parseIntField(qsoDate_.text(), {7, 2}),
          parseIntField(timeOn_.text(), {1, 2}), state};
}

}  // namespace vwv
