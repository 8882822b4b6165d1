#include "crypto/signature.h"

#include "crypto/rsa_module.h"
#include "platform/settings.h"
#include "platform/shared_library.h"

namespace zorvane {
namespace {

template <class Entry>
Entry Find(const char* name) {
  return FindModuleFunction<Entry>("zorvane-rsa", RsaModule(), name);
}

}  // namespace

PublicKey PackagePublicKey() {
  return {std::string(settings::kPublicModulus), std::string(settings::kPublicExponent)};
}

std::optional<std::string> RsaPublicOp(std::string_view signatureHex, const PublicKey& key) {
  static const auto entry = Find<RsaPublicOpEntry>(kRsaPublicOpEntry);
  std::optional<std::string> record;
  if (entry) entry(signatureHex, key, record);
  return record;
}

std::optional<std::string> SignRecord(std::string_view record, std::string_view privateKeyPem) {
  static const auto entry = Find<SignRecordEntry>(kSignRecordEntry);
  std::optional<std::string> signatureHex;
  if (entry) entry(record, privateKeyPem, signatureHex);
  return signatureHex;
}

std::optional<PublicKey> PublicKeyOf(std::string_view privateKeyPem) {
  static const auto entry = Find<PublicKeyOfEntry>(kPublicKeyOfEntry);
  std::optional<PublicKey> publicKey;
  if (entry) entry(privateKeyPem, publicKey);
  return publicKey;
}

}  // namespace zorvane
