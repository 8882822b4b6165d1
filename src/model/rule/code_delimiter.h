#pragma once

#include <string_view>

namespace zorvane {

// The bytes that end a name in expression, rule and scheme code.
constexpr bool IsCodeDelimiter(char byte) {
  return byte == '\0' || std::string_view("+-*/%<>=!&|().:'\"{}\\,;[]").find(byte) != std::string_view::npos;
}

}  // namespace zorvane
