#include "crypto/cipher.h"

#include <utility>

#include "crypto/md5.h"
#include "platform/files.h"
#include "platform/little_endian.h"

namespace zorvane {
namespace {

using Direction = TripleDesCbc::Direction;

// The key and the starting block come from digests of the key text: the first of the text, the second of
// the first digest and the text.
TripleDesCbc Start(Direction direction, std::string_view keyText) {
  const Md5Digest first = Md5OfBuffer(keyText);
  const Md5Digest second = Md5().Add(AsBytes(first)).Add(keyText).Finish();
  const std::string material = std::string(AsBytes(first)) + std::string(AsBytes(second));
  return TripleDesCbc(direction, std::string_view(material).substr(0, TripleDesCbc::kKeySize),
                      std::string_view(material).substr(TripleDesCbc::kKeySize, TripleDesCbc::kBlockSize));
}

}  // namespace

std::string EncryptBuffer(std::string_view plain, std::string_view keyText) {
  TripleDesCbc cipher = Start(Direction::Encipher, keyText);
  std::string cipherForm;
  AppendUint32(cipherForm, plain.size());
  cipherForm += cipher.Update(plain);
  cipherForm += cipher.Finish().value();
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

Decipherer::Decipherer(std::string_view keyText) : cipher_(Start(Direction::Decipher, keyText)) {}

std::string Decipherer::Add(std::string_view piece) {
  const std::string_view lengthPart = piece.substr(0, kUint32Size - lengthField_.size());
  lengthField_ += lengthPart;
  std::string plain = cipher_.Update(piece.substr(lengthPart.size()));
  plainLength_ += plain.size();
  return plain;
}

std::optional<std::string> Decipherer::Finish() {
  auto rest = cipher_.Finish();
  std::string_view lengthField = lengthField_;
  if (!rest || TakeUint32(lengthField) != plainLength_ + rest->size()) return std::nullopt;
  return rest;
}

}  // namespace zorvane
