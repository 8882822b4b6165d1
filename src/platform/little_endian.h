#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The 32-bit lengths and counts of the binary formats, and a bounded way to walk over them.
namespace zorvane {

inline constexpr std::size_t kUint32Size = 4;

inline void AppendUint32(std::string& bytes, std::uint32_t value) {
  for (std::size_t i = 0; i < kUint32Size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

// Each Take function cuts its result off the front of `bytes`, or answers none when too little is left.
inline std::optional<std::string_view> TakeBytes(std::string_view& bytes, std::size_t count) {
  if (count > bytes.size()) return std::nullopt;
  const std::string_view taken = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return taken;
}

inline std::optional<std::uint32_t> TakeUint32(std::string_view& bytes) {
  const auto taken = TakeBytes(bytes, kUint32Size);
  if (!taken) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kUint32Size; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>((*taken)[i])} << (8 * i);
  }
  return value;
}

// A text and the zero byte that ends it; the result is without that byte.
inline std::optional<std::string_view> TakeTerminatedText(std::string_view& bytes) {
  const auto text = TakeBytes(bytes, bytes.find('\0'));
  if (text) bytes.remove_prefix(1);
  return text;
}

}  // namespace zorvane
