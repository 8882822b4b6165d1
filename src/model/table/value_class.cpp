/*
 * Gives cell text a meaning by its value class, for display, ordering and sort keys. Dates and
 * times go through ReadMoment and integers through ToInt64, so the normal form, the comparison and
 * the key of a cell rest on the same reading. KeyPart and IntegerOfKeyPart share IntegerBias and
 * must change together. MatchWildcard is separate and looks at the text alone.
 */
#include "model/table/value_class.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// One fixed day for all times of day, so that they differ in order by the time only.
constexpr LocalTime kDayOfTimes{.year = kFirstYear, .month = 12, .day = 30};
// The digits of the greatest unsigned 64-bit number.
constexpr int kFullIntegerWidth = 20;

// Reads numbers as long as each is followed by its separator. A space stands for any white space, or none.
std::array<int, 6> ScanFields(std::string_view text, std::string_view separators) {
  // Fields that are not reached stay 0: "2024-5" read with "-- ::" gives 2024, 5 and four zeros.
  std::array<int, 6> fields{};
  for (std::size_t i = 0; i <= separators.size(); ++i) {
    text = TrimLeft(text);
    const std::optional<int> field = ScanInt(text);
    if (!field) break;
    fields[i] = *field;
    // The search starts at the second character, so a sign in front goes with its digits. At the
    // end of the text it finds nothing, and the minimum takes the rest.
    text.remove_prefix(std::min(text.find_first_not_of("0123456789", 1), text.size()));
    if (i == separators.size() || separators[i] == ' ') continue;
    if (!text.starts_with(separators[i])) break;
    text.remove_prefix(1);
  }
  return fields;
}

// What a key part adds to an integer, so that negative ones sort first.
std::uint64_t IntegerBias(int width) {
  // Shifts the whole signed range onto the unsigned one, from 0 for the lowest value.
  if (width >= kFullIntegerWidth) return std::uint64_t{1} << 63;
  std::uint64_t bias = width > 1 ? 1 : 0;
  for (int digit = 1; digit < width; ++digit) bias *= 10;
  return bias;
}

// With width 4 the bias is 1000: -5 becomes 0995 and 5 becomes 1005, which sort correctly as text.
// Values from -1000 to 8999 fit that width.
std::string IntegerKeyPart(std::int64_t value, int width) {
  std::string part = fmt::format("{:0{}}", static_cast<std::uint64_t>(value) + IntegerBias(width), width);
  part.resize(width);
  return part;
}

// The literal runs around the wildcards, some of them empty; a pattern without a wildcard gives one.
std::vector<std::string> SplitPattern(std::string_view pattern) {
  std::vector<std::string> literals(1);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      literals.back() += pattern[i];
    } else if (pattern.substr(i).starts_with("%%")) {
      // Takes one percent sign and skips the other. Pairs are read from the left, so "50%%%" is
      // the literal "50%" and then a wildcard.
      literals.back() += pattern[i++];
    } else {
      literals.emplace_back();
    }
  }
  return literals;
}

bool EndsWithCharacters(std::string_view text, std::string_view end) {
  // Wraps around when `end` is the longer one, but then ends_with is false and the value goes
  // unused. The second half of the test refuses an end that starts inside a two-byte GBK
  // character, whose second byte can equal an ASCII letter.
  const std::size_t start = text.size() - end.size();
  return text.ends_with(end) && CutGbk(text, start).size() == start;
}

}  // namespace

LocalTime ReadMoment(std::string_view text, ValueClass valueClass) {
  if (valueClass == ValueClass::Time) {
    const auto fields = ScanFields(text, "::");
    return ClampedTime(
        {kDayOfTimes.year, kDayOfTimes.month, kDayOfTimes.day, fields[0], fields[1], fields[2]});
  }
  // For a date the scan stops after three fields, so a time behind it is ignored and stays 0.
  const auto fields = ScanFields(text, valueClass == ValueClass::Date ? "--" : "-- ::");
  return ClampedTime({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
}

std::string NormalForm(std::string_view text, ValueClass valueClass) {
  switch (valueClass) {
    case ValueClass::Integer:
      return std::to_string(ToInt64(text));
    case ValueClass::DateTime:
      return FormatDateTime(ReadMoment(text, valueClass));
    case ValueClass::Date:
      return FormatDate(ReadMoment(text, valueClass));
    case ValueClass::Time:
      return FormatTimeOfDay(ReadMoment(text, valueClass));
    case ValueClass::Text:
      break;
  }
  return std::string(text);
}

std::int64_t OrderNumber(std::string_view text, ValueClass valueClass) {
  if (valueClass == ValueClass::Integer) return ToInt64(text);
  const LocalTime time = ReadMoment(text, valueClass);
  // Counts every month as 31 days, which keeps the order but leaves gaps: 28 February and 1 March
  // are 4 apart. Use it to compare, not to measure durations.
  const std::int64_t days = (std::int64_t{time.year} * 12 + time.month) * 31 + time.day;
  return ((days * 24 + time.hour) * 60 + time.minute) * 60 + time.second;
}

int CompareValues(std::string_view a, std::string_view b, ValueClass valueClass) {
  // Only the sign of the result has a meaning; it need not be -1 or 1.
  if (valueClass == ValueClass::Text) return a.compare(b);
  const std::int64_t left = OrderNumber(a, valueClass);
  const std::int64_t right = OrderNumber(b, valueClass);
  return (left > right) - (left < right);
}

std::string KeyPart(std::string_view text, ValueClass valueClass, int width) {
  // Dates and times ignore the width.
  if (valueClass != ValueClass::Text && valueClass != ValueClass::Integer)
    return NormalForm(text, valueClass);
  if (width < 1) return {};
  if (valueClass == ValueClass::Integer) return IntegerKeyPart(ToInt64(text), width);
  std::string part(text.substr(0, width));
  part.resize(width, kKeyPadding);
  return part;
}

std::int64_t IntegerOfKeyPart(std::string_view part) {
  std::uint64_t biased = 0;
  // Read as unsigned because a part of 20 digits can exceed the signed range. The length of the
  // part selects the bias, so it must be passed whole: "0995" gives 995 - 1000 = -5.
  std::from_chars(part.data(), part.data() + part.size(), biased);
  return static_cast<std::int64_t>(biased - IntegerBias(static_cast<int>(part.size())));
}

bool MatchWildcard(std::string_view text, std::string_view pattern, bool exact) {
  if (!exact) return MatchWildcard(ToLower(text), ToLower(pattern), true);
  const std::vector<std::string> literals = SplitPattern(pattern);
  if (literals.size() == 1) return text == literals.front();
  if (!text.starts_with(literals.front())) return false;
  text.remove_prefix(literals.front().size());
  // Taking each middle literal at its earliest place leaves the most text for those after it. What
  // is matched is cut off, so "ab%b" does not match "ab".
  for (std::size_t i = 1; i + 1 < literals.size(); ++i) {
    const std::size_t found = FindText(text, literals[i]);
    if (found == std::string_view::npos) return false;
    text.remove_prefix(found + literals[i].size());
  }
  return EndsWithCharacters(text, literals.back());
}

}  // namespace zorvane
