#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zorvane {

using Md5Digest = std::array<std::uint8_t, 16>;

// The digest of bytes that arrive in pieces.
class Md5 {
 public:
  static constexpr std::size_t kBlockSize = 64;

  Md5& Add(std::string_view bytes);
  // Nothing can be added afterwards.
  Md5Digest Finish();

 private:
  void Mix(const std::uint8_t* block);

  std::array<std::uint32_t, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<std::uint8_t, kBlockSize> block_{};
  std::size_t filled_ = 0;
  std::uint64_t length_ = 0;
};

Md5Digest Md5OfBuffer(std::string_view bytes);
// Of the text up to its first zero byte.
Md5Digest Md5OfString(std::string_view text);
// None when the file cannot be read to its end.
std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& path);

// The view points into `digest`.
inline std::string_view AsBytes(const Md5Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

}  // namespace zorvane
