#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The program keeps text as GBK bytes and converts at its edges.
namespace zorvane {

// Bytes that are no GBK character become U+FFFD.
std::string GbkToUtf8(std::string_view gbk);
// Characters that GBK lacks become "?".
std::string Utf8ToGbk(std::string_view utf8);
// None when a character has no GBK form.
std::optional<std::string> Utf8ToGbkExact(std::string_view utf8);

constexpr bool IsGbkLeadByte(char byte) {
  return static_cast<unsigned char>(byte) >= 0x81 && static_cast<unsigned char>(byte) <= 0xFE;
}

// The length, 1 or 2, of the character that starts at `offset`.
constexpr std::size_t GbkCharLength(std::string_view text, std::size_t offset) {
  return IsGbkLeadByte(text[offset]) && offset + 1 < text.size() ? 2 : 1;
}

// The longest start of `text` that has at most `maxBytes` bytes and splits no character.
std::string_view CutGbk(std::string_view text, std::size_t maxBytes);
std::string_view WithoutLastChar(std::string_view text);

template <std::size_t N>
struct Utf8Literal {
  constexpr Utf8Literal(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = literal[i];
  }
  char bytes[N];
};

// "双色球"_gbk: converted on first use, and good until the program ends.
template <Utf8Literal literal>
const std::string& operator""_gbk() {
  static const std::string text = Utf8ToGbk({literal.bytes, sizeof literal.bytes - 1});
  return text;
}

}  // namespace zorvane
