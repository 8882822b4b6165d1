#include "updater/apply.h"

#include <algorithm>

#include "crypto/package.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStagedSuffix = "~{2F152DF9-DCF0-4238-9131-77805F103929}";

bool IsMainProgram(const ManifestEntry& entry, const MainProgram& program) {
  return EqualsNoCase(entry.id, Trim(program.name));
}

fs::path TargetOf(const ManifestEntry& entry, const MainProgram& program) {
  return IsMainProgram(entry, program) ? program.path : program.path.parent_path() / entry.relativePath;
}

bool IsCurrent(const fs::path& target, const ManifestEntry& entry, const PublicKey& key) {
  const auto found = FingerprintOfFile(target);
  return found && found == DecodeFingerprint(entry.fp, key);
}

fs::path StagedCopyOf(const fs::path& target) { return fs::path(target) += kStagedSuffix; }

// A staged copy that is the new file stands for a replacement that has begun: an apply cut short between
// writing the copy and renaming it. The rename is finished here, which keeps the target's permissions as
// the copy got them from it.
bool IsReplacedOrStaged(const fs::path& target, const ManifestEntry& entry, const PublicKey& key) {
  if (IsCurrent(target, entry, key)) return true;
  const fs::path staged = StagedCopyOf(target);
  if (!IsCurrent(staged, entry, key)) return false;
  if (!RenameDurably(staged, target))
    LogFailure("update", "{} could not take the place of {}", staged.string(), target.string());
  return true;
}

bool ReplaceTarget(const fs::path& target, std::string_view bytes) {
  std::error_code error;
  const fs::file_status old = fs::status(target, error);
  const auto mode = fs::exists(old) ? std::optional(old.permissions()) : std::nullopt;
  const fs::path staged = StagedCopyOf(target);
  if (MakeFolders(target.parent_path()) && ReplaceFile(staged, bytes, mode) && RenameDurably(staged, target))
    return true;
  fs::remove(staged, error);
  return false;
}

}  // namespace

bool IsUpdateDue(UpdateStore& store, const MainProgram& program) {
  return std::ranges::any_of(store.LoadManifest().value_or(Manifest()), [&](const ManifestEntry& entry) {
    return !IsReplacedOrStaged(TargetOf(entry, program), entry, store.Key());
  });
}

bool ApplyUpdate(UpdateStore& store, const MainProgram& program) {
  const auto manifest = store.LoadManifest();
  if (!manifest) return false;
  bool allReplaced = true;
  for (const ManifestEntry& entry : *manifest) {
    const fs::path target = TargetOf(entry, program);
    if (!IsMainProgram(entry, program) && IsCurrent(target, entry, store.Key())) continue;
    const auto file = store.Unpack(UpdateStore::Set::Installed, entry);
    if (!file) {
      store.DropInstalledSet();
      return false;
    }
    allReplaced &= ReplaceTarget(target, *file);
  }
  return allReplaced;
}

}  // namespace zorvane
