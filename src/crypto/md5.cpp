#include "crypto/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "crypto/file_pieces.h"

namespace zorvane {

Md5::Md5() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
  // Looked up once: the search costs more than the digest of a short text.
  static const EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
  if (!context_ || EVP_DigestInit_ex(context_.get(), algorithm, nullptr) != 1) {
    throw std::runtime_error("OpenSSL offers no MD5");
  }
}

Md5& Md5::Add(std::string_view bytes) {
  EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
  return *this;
}

Md5Digest Md5::Finish() {
  Md5Digest digest{};
  EVP_DigestFinal_ex(context_.get(), digest.data(), nullptr);
  return digest;
}

Md5Digest Md5OfBuffer(std::string_view bytes) { return Md5().Add(bytes).Finish(); }

Md5Digest Md5OfString(std::string_view text) { return Md5OfBuffer(text.substr(0, text.find('\0'))); }

std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& path) { return SumOfFile(path, Md5()); }

}  // namespace zorvane
