#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

struct evp_md_ctx_st;

namespace zorvane {

using Md5Digest = std::array<std::uint8_t, 16>;

// The digest of bytes that arrive in pieces.
class Md5 {
 public:
  Md5();

  Md5& Add(std::string_view bytes);
  // Nothing can be added afterwards.
  Md5Digest Finish();

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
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
