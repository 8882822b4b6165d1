#include "updater/update_store.h"

#include <algorithm>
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

std::string_view FolderOf(UpdateStore::Set set) {
  return set == UpdateStore::Set::Installed ? kInstalledFolder : kDownloadFolder;
}

}  // namespace

UpdateStore::UpdateStore(const std::filesystem::path& updaterFolder, PublicKey key) : key_(std::move(key)) {
  const std::filesystem::path path = updaterFolder / kStoreName;
  if (store_.Open(path, kTag) != StoreResult::Ok)
    std::ignore = store_.Create(path, kTag, kBlocks, kGrowth, kTag);
}

void UpdateStore::MakeInstalledFolder() { store_.MakeDirectory(kInstalledFolder); }

std::optional<Manifest> UpdateStore::LoadManifest(Set set) {
  const auto package = store_.GetFile(FolderOf(set), kManifestName, kMaxManifestBytes);
  auto manifest = package ? DecodeManifest(*package, key_) : std::nullopt;
  if (!manifest && set == Set::Installed) DropInstalledSet();
  if (!manifest && set == Set::Download) DeleteFetchedManifest();
  return manifest;
}

bool UpdateStore::KeepFetchedManifest(std::string_view package) {
  return store_.PutFile(kDownloadFolder, kManifestName, package, IfExists::Replace);
}

void UpdateStore::DeleteFetchedManifest() { store_.DeleteFile(kDownloadFolder, kManifestName); }

void UpdateStore::DropInstalledSet() {
  store_.DeleteFile(kInstalledFolder, kManifestName);
  store_.RemoveDirectory(kInstalledFolder);
}

std::optional<std::string> UpdateStore::Unpack(Set set, const ManifestEntry& entry) const {
  const auto package = store_.GetFile(FolderOf(set), entry.PackageName(), entry.size);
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

bool UpdateStore::Install(const Manifest& manifest) {
  DropInstalledSet();
  const auto copy = [this](std::string_view name) {
    const auto bytes = store_.GetFile(kDownloadFolder, name);
    return bytes && store_.PutFile(kInstalledFolder, name, *bytes, IfExists::Replace);
  };
  return std::ranges::all_of(manifest,
                             [&](const ManifestEntry& entry) { return copy(entry.PackageName()); }) &&
         copy(kManifestName) && store_.Sync();
}

}  // namespace zorvane
