#include "crypto/hex.h"

#include <charconv>

namespace zorvane {

std::string BytesToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte / 16];
    hex += kDigits[byte % 16];
  }
  return hex;
}

std::optional<std::string> HexToBytes(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2 + 1);
  while (!hex.empty()) {
    const std::size_t digits = 2 - hex.size() % 2;
    const char* const end = hex.data() + digits;
    unsigned char byte = 0;
    if (std::from_chars(hex.data(), end, byte, 16).ptr != end) return std::nullopt;
    bytes += static_cast<char>(byte);
    hex.remove_prefix(digits);
  }
  return bytes;
}

}  // namespace zorvane
