#pragma once

#include <string>
#include <string_view>
#include <vector>

// Helpers for GBK text. None of them takes the second byte of a Chinese character for a letter or a sign.
namespace zorvane {

constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A letter, a digit or "_".
constexpr bool IsNameChar(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }
// The space, and tab to carriage return.
constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
std::string_view Trim(std::string_view text);

// Only ASCII letters change.
std::string ToLower(std::string_view text);

// Negative, zero or positive, by the unsigned bytes of the lower-cased texts.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// The offset of the first match at or after `from`, which must start a character; npos without one.
std::size_t FindText(std::string_view text, std::string_view wanted, std::size_t from = 0);
std::string ReplaceAll(std::string_view text, std::string_view wanted, std::string_view replacement);

// Keeps empty fields: "" gives one field and "a," two. The fields point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& fields, std::string_view separator);

}  // namespace zorvane
