#include "crypto/sealed_text.h"

#include "crypto/cipher.h"
#include "crypto/hex.h"
#include "crypto/md5.h"
#include "platform/little_endian.h"
#include "platform/settings.h"

namespace zorvane {
namespace {

constexpr char kSelector = '0';

std::optional<std::string> WorkingKey(std::string_view keyText) {
  return SealText(keyText, settings::kRuleKeyText);
}

}  // namespace

std::optional<std::string> SealText(std::string_view text, std::string_view keyText) {
  if (text.empty() || keyText.empty()) return std::nullopt;
  return BytesToHex(EncryptBuffer(std::string(AsBytes(Md5OfBuffer(text))).append(text), keyText));
}

std::optional<std::string> OpenSealedText(std::string_view sealed, std::string_view keyText) {
  if (keyText.empty() || sealed.size() % 2 != 0) return std::nullopt;
  const auto cipherForm = HexToBytes(sealed);
  const auto plain = cipherForm ? DecryptBuffer(*cipherForm, keyText) : std::nullopt;
  if (!plain) return std::nullopt;
  std::string_view text = *plain;
  const auto digest = TakeBytes(text, sizeof(Md5Digest));
  if (text.empty() || digest != AsBytes(Md5OfBuffer(text))) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> ProtectText(std::string_view text, std::string_view keyText) {
  const auto workingKey = WorkingKey(keyText);
  const auto sealed = workingKey ? SealText(text, *workingKey) : std::nullopt;
  if (!sealed) return std::nullopt;
  return kSelector + *sealed;
}

std::optional<std::string> OpenProtectedText(std::string_view protectedText, std::string_view keyText) {
  const auto workingKey = WorkingKey(keyText);
  if (!protectedText.starts_with(kSelector) || !workingKey) return std::nullopt;
  const std::string_view sealed = protectedText.substr(1);
  if (auto text = OpenSealedText(sealed, *workingKey)) return text;
  return OpenSealedText(sealed, keyText);
}

}  // namespace zorvane
