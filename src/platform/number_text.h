#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in text, whatever the locale. Write integers with std::to_string or fmt.
namespace zorvane {

// The number at the start of the text, after any white space and a sign; what follows it is ignored. None
// when no number stands there. A value out of range saturates.
std::optional<int> ScanInt(std::string_view text);
std::optional<std::int64_t> ScanInt64(std::string_view text);
std::optional<double> ScanDouble(std::string_view text);

// The same, with 0 for no number.
inline int ToInt(std::string_view text) { return ScanInt(text).value_or(0); }
inline std::int64_t ToInt64(std::string_view text) { return ScanInt64(text).value_or(0); }
inline double ToDouble(std::string_view text) { return ScanDouble(text).value_or(0); }

// The whole text as digits with an optional "-"; none for anything else and for a value out of range.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// With a decimal point and exactly that many decimals.
std::string FormatFixed(double value, int decimals = 6);

}  // namespace zorvane
