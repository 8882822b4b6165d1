#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "crypto/md5.h"
#include "crypto/signature.h"

// Signed packages: one enciphered file behind a header, which is the signature of the file's fingerprint.
namespace zorvane {

struct Fingerprint {
  std::uint32_t size = 0;
  Md5Digest digest{};

  friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

Fingerprint FingerprintOfBuffer(std::string_view bytes);
// None when the file cannot be read.
std::optional<Fingerprint> FingerprintOfFile(const std::filesystem::path& path);
// What a package's header text, or the "fp" of a manifest, vouches for. None unless `key` signed it.
std::optional<Fingerprint> DecodeFingerprint(std::string_view headerText, const PublicKey& key);

// The header text, unverified, out of the first bytes of a package. None unless they hold all of it and the
// length field agrees with `packageSize`.
std::optional<std::string_view> PackageHeaderText(std::string_view start, std::uint64_t packageSize);

// The file in the package. None unless `key` signed the header and the file has that fingerprint.
std::optional<std::string> OpenPackage(std::string_view package, const PublicKey& key);

// The same from file to file, in pieces. The target is deleted first and appears only whole and verified.
[[nodiscard]] bool UnpackPackage(const std::filesystem::path& package, const std::filesystem::path& target,
                                 const PublicKey& key);

// None when the key is no RSA private key in PEM form, or the file is too long for the format.
std::optional<std::string> MakePackage(std::string_view file, std::string_view privateKeyPem);

}  // namespace zorvane
