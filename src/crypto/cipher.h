#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_cipher_ctx_st;

// The cipher form: the plain length, then triple DES under a key made from a key text. It hides bytes but
// does not prove them whole; the formats built on it add a digest.
namespace zorvane {

std::string EncryptBuffer(std::string_view plain, std::string_view keyText);

// None when the padding is wrong or the result has not the stored length.
std::optional<std::string> DecryptBuffer(std::string_view cipherForm, std::string_view keyText);
// The same, up to the first zero byte.
std::optional<std::string> DecryptText(std::string_view cipherForm, std::string_view keyText);
// Replaces `target` only when all of `source` deciphers.
[[nodiscard]] bool DecryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                               std::string_view keyText);

// Deciphers a cipher form that arrives in pieces.
class Decipherer {
 public:
  explicit Decipherer(std::string_view keyText);

  // The plain bytes that this piece completes.
  std::string Add(std::string_view piece);
  // The last plain bytes; none when the whole was no cipher form under this key.
  std::optional<std::string> Finish();

 private:
  std::unique_ptr<evp_cipher_ctx_st, void (*)(evp_cipher_ctx_st*)> context_;
  std::string lengthField_;
  std::uint64_t plainLength_ = 0;
};

}  // namespace zorvane
