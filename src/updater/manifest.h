#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/signature.h"

namespace zorvane {

inline constexpr std::size_t kMaxManifestBytes = 2 * 1024 * 1024;

// One file of an update.
struct ManifestEntry {
  // The id as it is compared: in lower case.
  std::string Key() const;
  // What the store calls its package.
  std::string PackageName() const;

  std::string id;
  std::filesystem::path relativePath;  // The id as a path below the main program's folder.
  std::string fp;                      // The signed fingerprint, which is also the package's header.
  std::string download;
  std::uint64_t size = 0;  // Of the package.
};

using Manifest = std::vector<ManifestEntry>;

// None unless the document has elements, and all are complete and unique "file" elements that stay in the
// folder.
std::optional<Manifest> ValidateManifest(std::string_view text);
// The same for a package, which `key` must have signed.
std::optional<Manifest> DecodeManifest(std::string_view package, const PublicKey& key);

}  // namespace zorvane
