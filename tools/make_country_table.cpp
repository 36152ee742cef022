// make_country_table: turns the country file cty.dat into the table that
// vwv compiles in to tell the W/VE calls (src/callsign/country_table.h).
//
//   make_country_table CTY_DAT OUTPUT_CPP
//
// Each entity of the file is a header `name: CQ zone: ITU zone: continent:
// lat: long: offset: primary prefix:` and its prefixes and exact calls
// ("=" before them), separated by commas and ended by ";". The overrides
// (n), [n], <a/b>, {c} and ~t~ after an entry are dropped. Of an entry
// listed twice the first counts. Only the USA, Alaska, Hawaii and Canada are
// told apart; every other entity is one, and the table keeps only the
// entries that change what a lookup gives: a prefix whose entity differs
// from that of its longest listed shorter prefix, and an exact call whose
// entity or district differs from what its parts give.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/call_rule.h"
#include "callsign/country_table.h"

namespace vwv {
namespace {

struct NamedCountry {
  std::string_view name;
  Country country;
};

constexpr NamedCountry kNamedCountries[] = {
    {"United States of America", Country::kUsa},
    {"Alaska", Country::kAlaska},
    {"Hawaii", Country::kHawaii},
    {"Canada", Country::kCanada},
};

// The fields of an entity's header line.
constexpr int kHeaderFields = 8;

struct CountryFile {
  std::map<std::string, Country> prefixes;
  std::map<std::string, Country> exactCalls;
  std::string version;
  std::vector<std::string> skipped;  // entries with characters no call has
};

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Returns `entry` without its overrides, in capitals.
std::string withoutOverrides(std::string_view entry) {
  std::string out;
  char closing = 0;
  for (const char c : entry) {
    if (closing != 0) {
      if (c == closing) closing = 0;
    } else if (c == '(' || c == '[' || c == '<' || c == '{' || c == '~') {
      closing = c == '('   ? ')'
                : c == '[' ? ']'
                : c == '<' ? '>'
                : c == '{' ? '}'
                           : '~';
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      out.push_back(c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c);
    }
  }
  return out;
}

bool isVersionEntry(std::string_view call) {
  return call.size() > 3 && call.substr(0, 3) == "VER" &&
         std::all_of(call.begin() + 3, call.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

void addEntry(CountryFile& file, std::string_view text, Country country) {
  const bool exact = !text.empty() && text.front() == '=';
  const std::string entry = withoutOverrides(exact ? text.substr(1) : text);
  if (entry.empty()) return;
  if (exact && isVersionEntry(entry) && file.version.empty())
    file.version = entry;
  if (!std::all_of(entry.begin(), entry.end(),
                   [](char c) { return callAlphabetIndex(c) >= 0; })) {
    file.skipped.push_back(std::string(text));
    return;
  }
  (exact ? file.exactCalls : file.prefixes).emplace(entry, country);
}

// Reads the entities of `text`; returns false with a message in `error`
// when the file ends inside one or names none of the four entities.
bool readCountryFile(std::string_view text, CountryFile& file,
                     std::string& error) {
  std::vector<bool> seen(std::size(kNamedCountries), false);
  for (;;) {
    text = trimmed(text);
    if (text.empty()) break;
    std::size_t pos = 0;
    for (int field = 0; field < kHeaderFields && pos != std::string_view::npos;
         ++field)
      pos = text.find(':', pos == 0 ? 0 : pos + 1);
    const std::size_t end =
        pos == std::string_view::npos ? pos : text.find(';', pos);
    if (end == std::string_view::npos) {
      error = "the file ends inside the entity that starts with \"" +
              std::string(text.substr(0, 40)) + "\"";
      return false;
    }
    const std::string_view name = trimmed(text.substr(0, text.find(':')));
    Country country = Country::kOther;
    for (std::size_t i = 0; i < std::size(kNamedCountries); ++i) {
      if (name == kNamedCountries[i].name) {
        country = kNamedCountries[i].country;
        seen[i] = true;
      }
    }
    std::string_view entries = text.substr(pos + 1, end - pos - 1);
    while (!entries.empty()) {
      const std::size_t comma = entries.find(',');
      addEntry(file, trimmed(entries.substr(0, comma)), country);
      if (comma == std::string_view::npos) break;
      entries.remove_prefix(comma + 1);
    }
    text.remove_prefix(end + 1);
  }
  for (std::size_t i = 0; i < std::size(kNamedCountries); ++i) {
    if (!seen[i]) {
      error = "the file has no entity \"" +
              std::string(kNamedCountries[i].name) + "\"";
      return false;
    }
  }
  return true;
}

// The country of the longest prefix of `text` in `prefixes`; kOther when
// none is.
Country longestIn(const std::map<std::string, Country>& prefixes,
                  std::string_view text) {
  for (std::size_t n = text.size(); n > 0; --n) {
    const auto found = prefixes.find(std::string(text.substr(0, n)));
    if (found != prefixes.end()) return found->second;
  }
  return Country::kOther;
}

// The prefixes the table keeps, for the rule's lookups while the exact calls
// are sorted out.
const std::map<std::string, Country>* keptPrefixes = nullptr;

Country longestKeptPrefix(std::string_view part) {
  return longestIn(*keptPrefixes, part);
}

std::map<std::string, Country> prunePrefixes(
    const std::map<std::string, Country>& prefixes) {
  std::map<std::string, Country> kept;
  for (const auto& [prefix, country] : prefixes) {
    const std::string_view shorter(prefix.data(), prefix.size() - 1);
    if (longestIn(prefixes, shorter) != country) kept.emplace(prefix, country);
  }
  return kept;
}

std::map<std::string, Country> pruneExactCalls(
    const std::map<std::string, Country>& exactCalls) {
  std::map<std::string, Country> kept;
  for (const auto& [call, country] : exactCalls) {
    // A lookup never sees a longer call.
    if (call.size() > kMaxCallLength) continue;
    if (entityOfCall(call, country, longestKeptPrefix) !=
        entityOfCall(call, std::nullopt, longestKeptPrefix))
      kept.emplace(call, country);
  }
  return kept;
}

// Returns the trie of `prefixes`, or nothing when its nodes overflow the
// table's node index.
std::optional<std::vector<PrefixNode>> prefixTrie(
    const std::map<std::string, Country>& prefixes) {
  std::vector<PrefixNode> nodes(1, PrefixNode{});
  for (const auto& [prefix, country] : prefixes) {
    std::size_t node = 0;
    for (const char c : prefix) {
      const auto index = std::size_t(callAlphabetIndex(c));
      if (nodes[node].next[index] == 0) {
        if (nodes.size() > 255) return std::nullopt;
        nodes[node].next[index] = std::uint8_t(nodes.size());
        nodes.push_back(PrefixNode{});
      }
      node = nodes[node].next[index];
    }
    nodes[node].listed = true;
    nodes[node].country = country;
  }
  return nodes;
}

void writeTable(std::ostream& out, const std::vector<PrefixNode>& nodes,
                const std::map<std::string, Country>& exactCalls,
                std::string_view version, std::string_view source) {
  out << "// Made by tools/make_country_table.cpp from " << source
      << "; do not edit.\n"
         "#include \"callsign/country_table.h\"\n\n"
         "namespace vwv {\n\nnamespace {\n\n"
         "constexpr PrefixNode kPrefixNodes[] = {\n";
  for (const PrefixNode& node : nodes) {
    out << "    {{";
    for (std::size_t i = 0; i < kCallAlphabetSize; ++i)
      out << (i == 0 ? "" : ",") << unsigned(node.next[i]);
    out << "}, " << (node.listed ? "true" : "false") << ", Country("
        << unsigned(node.country) << ")},\n";
  }
  // A map's order is that of std::string_view, as the lookup's search
  // wants.
  out << "};\n\nconstexpr ExactCall kExactCalls[] = {\n";
  for (const auto& [call, country] : exactCalls)
    out << "    {{\"" << call << "\"}, Country(" << unsigned(country)
        << ")},\n";
  if (exactCalls.empty()) out << "    {{\"\"}, Country::kOther},\n";
  out << "};\n\n}  // namespace\n\n"
         "const CountryTable kCountryTable{\n"
         "    kPrefixNodes,\n"
         "    {kExactCalls, "
      << exactCalls.size()
      << "},\n"
         "    \""
      << version
      << "\",\n"
         "};\n\n}  // namespace vwv\n";
}

int fail(const std::string& message) {
  std::fprintf(stderr, "make_country_table: %s\n", message.c_str());
  return 1;
}

int run(int argc, char** argv) {
  if (argc != 3) return fail("usage: make_country_table CTY_DAT OUTPUT_CPP");
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) return fail(std::string("cannot read ") + argv[1]);

  CountryFile file;
  std::string error;
  if (!readCountryFile(text.str(), file, error))
    return fail(std::string(argv[1]) + ": " + error);
  const std::map<std::string, Country> prefixes = prunePrefixes(file.prefixes);
  keptPrefixes = &prefixes;
  const std::map<std::string, Country> exactCalls =
      pruneExactCalls(file.exactCalls);
  const std::optional<std::vector<PrefixNode>> nodes = prefixTrie(prefixes);
  if (!nodes) return fail("the prefixes kept need more than 256 trie nodes");
  const std::string version = file.version.empty() ? "unknown" : file.version;

  std::ostringstream table;
  writeTable(table, *nodes, exactCalls, version, argv[1]);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << table.str();
  out.close();
  if (!out) return fail(std::string("cannot write ") + argv[2]);
  std::printf(
      "make_country_table: %s: %zu of %zu prefixes and %zu of %zu exact calls "
      "kept, %zu entries with other characters left out\n",
      version.c_str(), prefixes.size(), file.prefixes.size(), exactCalls.size(),
      file.exactCalls.size(), file.skipped.size());
  return 0;
}

}  // namespace
}  // namespace vwv

int main(int argc, char** argv) { return vwv::run(argc, argv); }
