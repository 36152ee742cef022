/*
 * Turns raw text from a log into bounded text and checked calendar dates.
 */
#include "loginput/log_facts.h"

#include "loginput/text_primitives.h"

namespace vwv {

namespace {

// Returns the number of the `count` digits at `text`; -1 when one is no
// digit.
int digitsValue(std::string_view text, std::size_t at, std::size_t count) {
  // `at + count` must not exceed the text's length; parseDate checks the length before it calls.
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isAsciiDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string keptFactText(std::string_view value) {
  // Cutting before trimming makes leading blanks count toward the limit.
  return std::string(trimBlanks(value.substr(0, kKeptFactText)));
}

std::optional<std::chrono::year_month_day> parseDate(std::string_view text,
                                                     bool dashed) {
  // Each dash shifts what follows: the month starts at index 4 or 5, the day at 6 or 8.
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
  // Digits alone may form no real day, such as 2023-02-29.
  if (!date.ok()) return std::nullopt;
  return date;
}

}  // namespace vwv
