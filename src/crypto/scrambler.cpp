#include "crypto/scrambler.h"

#include "crypto/hex.h"

namespace zorvane {
namespace {

constexpr unsigned char kFirstMask = 0x5A;

// Its own inverse.
std::string Scramble(std::string bytes) {
  unsigned char mask = kFirstMask;
  for (char& byte : bytes) byte = static_cast<char>(byte ^ mask++);
  return bytes;
}

}  // namespace

std::string ScrambleToHex(std::string_view bytes) { return BytesToHex(Scramble(std::string(bytes))); }

std::optional<std::string> UnhexUnscramble(std::string_view hex) {
  auto bytes = hex.size() % 2 == 0 ? HexToBytes(hex) : std::nullopt;
  if (!bytes) return std::nullopt;
  return Scramble(std::move(*bytes));
}

}  // namespace zorvane
