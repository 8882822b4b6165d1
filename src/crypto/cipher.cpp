#include "crypto/cipher.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "platform/files.h"
#include "platform/little_endian.h"

namespace zorvane {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)>;
enum class Direction { Decipher = 0, Encipher = 1 };

constexpr std::size_t kBlockSize = 8;
// OpenSSL counts bytes in an int.
constexpr std::size_t kLargestStep = 1 << 30;

const unsigned char* Unsigned(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

CipherContext Start(Direction direction, std::string_view keyText) {
  CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  unsigned char key[EVP_MAX_KEY_LENGTH];
  unsigned char iv[EVP_MAX_IV_LENGTH];
  const EVP_CIPHER* const cipher = EVP_des_ede3_cbc();
  if (!context ||
      EVP_BytesToKey(cipher, EVP_md5(), nullptr, Unsigned(keyText), keyText.size(), 1, key, iv) == 0 ||
      EVP_CipherInit_ex(context.get(), cipher, nullptr, key, iv, static_cast<int>(direction)) != 1) {
    throw std::runtime_error("OpenSSL offers no triple DES");
  }
  return context;
}

std::string Transform(const CipherContext& context, std::string_view input) {
  std::string output(input.size() + kBlockSize, '\0');
  std::size_t length = 0;
  for (std::size_t done = 0; done < input.size(); done += kLargestStep) {
    const std::string_view step = input.substr(done, kLargestStep);
    int count = 0;
    EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data() + length), &count,
                     Unsigned(step), step.size());
    length += count;
  }
  output.resize(length);
  return output;
}

std::optional<std::string> LastBlock(const CipherContext& context) {
  unsigned char block[kBlockSize];
  int count = 0;
  if (EVP_CipherFinal_ex(context.get(), block, &count) == 1) return std::string(block, block + count);
  ERR_clear_error();
  return std::nullopt;
}

}  // namespace

std::string EncryptBuffer(std::string_view plain, std::string_view keyText) {
  const CipherContext context = Start(Direction::Encipher, keyText);
  std::string cipherForm;
  AppendUint32(cipherForm, plain.size());
  cipherForm += Transform(context, plain);
  cipherForm += LastBlock(context).value();
  return cipherForm;
}

std::optional<std::string> DecryptBuffer(std::string_view cipherForm, std::string_view keyText) {
  Decipherer decipherer(keyText);
  std::string plain = decipherer.Add(cipherForm);
  const auto rest = decipherer.Finish();
  if (!rest) return std::nullopt;
  return std::move(plain) + *rest;
}

std::optional<std::string> DecryptText(std::string_view cipherForm, std::string_view keyText) {
  auto text = DecryptBuffer(cipherForm, keyText);
  if (text) text->resize(std::char_traits<char>::length(text->c_str()));
  return text;
}

bool DecryptFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 std::string_view keyText) {
  const auto cipherForm = ReadWholeFile(source);
  const auto plain = cipherForm ? DecryptBuffer(*cipherForm, keyText) : std::nullopt;
  return plain && ReplaceFile(target, *plain);
}

Decipherer::Decipherer(std::string_view keyText) : context_(Start(Direction::Decipher, keyText)) {}

std::string Decipherer::Add(std::string_view piece) {
  const std::string_view lengthPart = piece.substr(0, kUint32Size - lengthField_.size());
  lengthField_ += lengthPart;
  std::string plain = Transform(context_, piece.substr(lengthPart.size()));
  plainLength_ += plain.size();
  return plain;
}

std::optional<std::string> Decipherer::Finish() {
  auto rest = LastBlock(context_);
  std::string_view lengthField = lengthField_;
  if (!rest || TakeUint32(lengthField) != plainLength_ + rest->size()) return std::nullopt;
  return rest;
}

}  // namespace zorvane
