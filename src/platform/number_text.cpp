#include "platform/number_text.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

#include "platform/text.h"

namespace zorvane {
namespace {

// from_chars takes neither white space nor a plus sign.
std::string_view StartOfNumber(std::string_view text) {
  text = TrimLeft(text);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  return text;
}

template <class Integer>
std::optional<Integer> ScanInteger(std::string_view text) {
  text = StartOfNumber(text);
  Integer value = 0;
  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), value).ec;
  if (error == std::errc::invalid_argument) return std::nullopt;
  if (error == std::errc()) return value;
  return text.front() == '-' ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  Integer value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Tells, for an unsigned number that no double can hold, whether it is too large rather than too small.
bool IsAboveOne(std::string_view number) {
  const std::size_t mark = number.find_first_of("eE");
  const std::string_view digits = number.substr(0, mark);
  const auto point = static_cast<std::int64_t>(std::min(digits.find('.'), digits.size()));
  const auto firstFigure = static_cast<std::int64_t>(digits.find_first_of("123456789"));
  return point - firstFigure + (mark == std::string_view::npos ? 0 : ToInt(number.substr(mark + 1))) > 0;
}

}  // namespace

std::optional<int> ScanInt(std::string_view text) { return ScanInteger<int>(text); }
std::optional<std::int64_t> ScanInt64(std::string_view text) { return ScanInteger<std::int64_t>(text); }
std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<double> ScanDouble(std::string_view text) {
  text = StartOfNumber(text);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.empty() || !(IsAsciiDigit(text.front()) || text.front() == '.')) return std::nullopt;  // No "inf".

  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::invalid_argument) return std::nullopt;
  if (error != std::errc()) value = IsAboveOne({text.data(), end}) ? std::numeric_limits<double>::max() : 0;
  return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

}  // namespace zorvane
