#pragma once

#include <optional>
#include <string>
#include <string_view>

// RSA signatures (PKCS #1 v1.5) of short records, which the public key recovers. Safe on any thread.
namespace zorvane {

// Two numbers in hexadecimal digits, of any length.
struct PublicKey {
  std::string modulus;
  std::string exponent;
};

// The key of this build's packages and updates, from the settings.
PublicKey PackagePublicKey();

// The record that was signed. None unless the signature was made by the private half of `key`.
std::optional<std::string> RsaPublicOp(std::string_view signatureHex, const PublicKey& key);

// These take an RSA private key in PEM form without a pass phrase, and answer none for anything else.
std::optional<std::string> SignRecord(std::string_view record, std::string_view privateKeyPem);
std::optional<PublicKey> PublicKeyOf(std::string_view privateKeyPem);

}  // namespace zorvane
