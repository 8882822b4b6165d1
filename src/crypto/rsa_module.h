#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crypto/signature.h"

// The signatures are made and checked in a module of the program, which alone links the crypto library, so
// that a start, which checks none, does not load it.
namespace zorvane {

std::string_view RsaModule();

using RsaPublicOpEntry = void (*)(std::string_view signatureHex, const PublicKey& key,
                                  std::optional<std::string>& record);
using SignRecordEntry = void (*)(std::string_view record, std::string_view privateKeyPem,
                                 std::optional<std::string>& signatureHex);
using PublicKeyOfEntry = void (*)(std::string_view privateKeyPem, std::optional<PublicKey>& publicKey);
inline constexpr char kRsaPublicOpEntry[] = "ZorvaneRsaPublicOp";
inline constexpr char kSignRecordEntry[] = "ZorvaneSignRecord";
inline constexpr char kPublicKeyOfEntry[] = "ZorvanePublicKeyOf";

}  // namespace zorvane
