#include "updater/update_store.h"

#include <tuple>

#include "crypto/package.h"
#include "platform/little_endian.h"

namespace zorvane {
namespace {

constexpr std::string_view kStoreName = "updater.dat";
constexpr std::string_view kTag = "UPDATER";
constexpr std::uint64_t kBlocks = 776;
constexpr std::uint64_t kGrowth = 256;
constexpr std::string_view kInstalledFolder = "\\0";
constexpr std::string_view kDownloadFolder = "\\1";
constexpr std::string_view kManifestName = "updater.udl";

std::string DownloadPath(const ManifestEntry& entry) {
  return std::string(kDownloadFolder) + '\\' + entry.PackageName();
}

}  // namespace

UpdateStore::UpdateStore(const std::filesystem::path& updaterFolder, PublicKey key) : key_(std::move(key)) {
  const std::filesystem::path path = updaterFolder / kStoreName;
  if (store_.Open(path, kTag) != StoreResult::Ok)
    std::ignore = store_.Create(path, kTag, kBlocks, kGrowth, kTag);
}

std::optional<Manifest> UpdateStore::LoadManifest() {
  const auto package = store_.GetFile(kInstalledFolder, kManifestName, kMaxManifestBytes);
  auto manifest = package ? DecodeManifest(*package, key_) : std::nullopt;
  if (!manifest) DropInstalledSet();
  return manifest;
}

void UpdateStore::DropInstalledSet() {
  store_.DeleteFile(kInstalledFolder, kManifestName);
  store_.RemoveDirectory(kInstalledFolder);
}

std::optional<std::string> UpdateStore::Unpack(Set set, const ManifestEntry& entry) const {
  const auto package = store_.GetFile(set == Set::Installed ? kInstalledFolder : kDownloadFolder,
                                      entry.PackageName(), entry.size);
  if (!package || PackageHeaderText(*package, entry.size) != entry.fp) return std::nullopt;
  return OpenPackage(*package, key_);
}

std::uint64_t UpdateStore::ResumePoint(const ManifestEntry& entry) {
  FileStoreHandle* file = store_.OpenFile(DownloadPath(entry), "r", "r");
  if (!file) return 0;
  const std::uint64_t length = store_.GetFileSize(file);
  std::string start(kUint32Size + entry.fp.size() + 1, '\0');
  start.resize(store_.Read(file, start));
  store_.CloseFile(file);
  if (length <= entry.size && PackageHeaderText(start, entry.size) == entry.fp) return length;
  DeleteDownload(entry);
  return 0;
}

bool UpdateStore::Append(const ManifestEntry& entry, std::string_view bytes) {
  FileStoreHandle* file = store_.OpenFile(DownloadPath(entry), "rw");
  if (!file) return store_.PutFile(kDownloadFolder, entry.PackageName(), bytes, IfExists::Fail);
  const std::uint64_t length = store_.GetFileSize(file);
  const bool written =
      store_.SetFilePosition(file, length) == length && store_.Write(file, bytes) == bytes.size();
  return store_.CloseFile(file) && written;
}

void UpdateStore::DeleteDownload(const ManifestEntry& entry) {
  store_.DeleteFile(kDownloadFolder, entry.PackageName());
}

bool UpdateStore::Install(const Manifest& manifest, std::string_view manifestPackage) {
  DropInstalledSet();
  for (const ManifestEntry& entry : manifest) {
    const auto package = store_.GetFile(kDownloadFolder, entry.PackageName());
    if (!package || !store_.PutFile(kInstalledFolder, entry.PackageName(), *package, IfExists::Replace))
      return false;
  }
  return store_.PutFile(kInstalledFolder, kManifestName, manifestPackage, IfExists::Replace) && store_.Sync();
}

}  // namespace zorvane
