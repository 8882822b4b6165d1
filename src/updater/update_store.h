#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/store/file_store.h"
#include "updater/manifest.h"

namespace zorvane {

// The file "updater.dat", with two sets, each a manifest and its packages: the one being downloaded, and the
// installed one, which was complete and verified.
class UpdateStore {
 public:
  enum class Set { Installed, Download };

  // A file that does not open is made anew: all it held can be downloaded again.
  UpdateStore(const std::filesystem::path& updaterFolder, PublicKey key);

  bool IsOpen() const { return store_.IsOpen(); }
  const PublicKey& Key() const { return key_; }

  // The installed set's folder, made at the start of a download run.
  void MakeInstalledFolder();
  // Without a valid manifest the installed set is dropped, and a fetched manifest deleted.
  std::optional<Manifest> LoadManifest(Set set = Set::Installed);
  void DropInstalledSet();

  // The manifest as the server sent it, in the download set; it replaces the one an earlier run fetched.
  [[nodiscard]] bool KeepFetchedManifest(std::string_view package);
  void DeleteFetchedManifest();
  // The file inside that set's package for the entry; none unless it is the very one that the entry names.
  std::optional<std::string> Unpack(Set set, const ManifestEntry& entry) const;

  // How much of the entry's package has been downloaded. What belongs to another package is deleted.
  std::uint64_t ResumePoint(const ManifestEntry& entry);
  [[nodiscard]] bool Append(const ManifestEntry& entry, std::string_view bytes);
  void DeleteDownload(const ManifestEntry& entry);

  // Makes the downloaded set the installed one. Its manifest comes last, so half a set has none.
  [[nodiscard]] bool Install(const Manifest& manifest);

 private:
  const PublicKey key_;
  FileStore store_{kLargeBlocks};
};

}  // namespace zorvane
