// FileStore: life cycle, paths and information.
#include "foundation/store/file_store.h"

#include "foundation/store/store_handle.h"
#include "foundation/store/store_volume.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kRootPath = "\\";

// The trimmed names between the backslashes; one backslash may stand at either end. None for a blank name.
std::optional<std::vector<std::string_view>> SplitPath(std::string_view path) {
  if (path.starts_with(kRootPath)) path.remove_prefix(1);
  auto names = Split(path, '\\');
  if (names.back().empty()) names.pop_back();
  for (std::string_view& name : names) {
    name = Trim(name);
    if (name.empty()) return std::nullopt;
  }
  return names;
}

bool EndsWithSeparator(std::string_view path) { return Split(Trim(path), '\\').back().empty(); }

std::optional<EntryRecord> RecordOf(const FileStoreNode* node) {
  return node ? std::optional(node->record) : std::nullopt;
}

}  // namespace

FileStore::FileStore(const StoreLayout& layout, bool journaled, DiskFileOpener opener)
    : layout_(layout), journaled_(journaled), opener_(std::move(opener)) {}

FileStore::~FileStore() { Close(); }

void FileStore::TakeNameTag(std::string_view nameTag) {
  if (!nameTag.empty() && nameTag.size() <= kMaxNameTagLength) nameTag_ = nameTag;
}

StoreResult FileStore::Create(const std::filesystem::path& path, std::string_view description,
                              std::uint64_t blockCount, std::uint64_t growthStep, std::string_view nameTag) {
  ScopedLock lock(lock_);
  TakeNameTag(nameTag);
  Close();
  if (path.empty()) return StoreResult::Failed;

  const StoreHeader header{.nameTag = nameTag_,
                           .description = std::string(CutGbk(description, layout_.MaxNameLength())),
                           .blockCount = blockCount,
                           .growthStep = growthStep};
  const std::filesystem::path draft = DraftPathFor(path);
  std::error_code ignored;
  std::filesystem::remove(draft, ignored);
  const RefPtr<IDiskFile> file = opener_(draft, IfMissing::Create);
  if (!StoreVolume::Format(layout_, *file, header) || file->Sync() != DiskResult::Ok ||
      !RenameDurably(draft, path)) {
    std::filesystem::remove(draft, ignored);
    return StoreResult::Failed;
  }
  return Open(path);
}

StoreResult FileStore::Open(const std::filesystem::path& path, std::string_view nameTag) {
  ScopedLock lock(lock_);
  TakeNameTag(nameTag);
  Close();
  volume_ = StoreVolume::Load(layout_, opener_(path, IfMissing::StayClosed), nameTag_, journaled_);
  path_ = path;
  return volume_ ? StoreResult::Ok : StoreResult::Failed;
}

bool FileStore::Close() {
  ScopedLock lock(lock_);
  CloseAllFiles();
  currentDirectory_ = kRootPath;
  const auto volume = std::move(volume_);
  return !volume || volume->Sync();
}

bool FileStore::Sync() {
  ScopedLock lock(lock_);
  return IsOpen() && volume_->Sync();
}

bool FileStore::IsOpen() const {
  ScopedLock lock(lock_);
  return volume_ && (!volume_->IsBroken() || Recover());
}

// The handles point into the old tree, so they go before it. A volume that does not load stays, broken, for
// the next attempt.
bool FileStore::Recover() const {
  handles_.clear();
  auto reloaded = StoreVolume::Load(layout_, volume_->File(), nameTag_, journaled_);
  if (!reloaded) return false;
  volume_ = std::move(reloaded);
  return true;
}

std::filesystem::path FileStore::GetPath() const {
  ScopedLock lock(lock_);
  return IsOpen() ? path_ : std::filesystem::path();
}

std::optional<std::string> FileStore::NormalizePath(std::string_view base, std::string_view path) {
  path = Trim(path);
  const bool fromBase = !path.starts_with(kRootPath) && base.starts_with(kRootPath);
  auto names = SplitPath(fromBase ? Trim(base) : kRootPath);
  const auto steps = SplitPath(path);
  if (path.empty() || !names || !steps) return std::nullopt;
  for (const std::string_view step : *steps) {
    if (step == "..") {
      if (names->empty()) return std::nullopt;
      names->pop_back();
    } else if (step != ".") {
      names->push_back(step);
    }
  }
  std::string result;
  for (const std::string_view name : *names) result.append(kRootPath).append(name);
  return result.empty() ? std::string(kRootPath) : result;
}

std::optional<std::string> FileStore::Resolve(std::string_view path) const {
  return IsOpen() ? NormalizePath(currentDirectory_, path.empty() ? "." : path) : std::nullopt;
}

FileStoreNode* FileStore::FindNode(EntryKind kind, std::string_view absolutePath) const {
  absolutePath = Trim(absolutePath);
  if (!IsOpen() || !absolutePath.starts_with(kRootPath)) return nullptr;
  const auto names = SplitPath(absolutePath);
  if (!names || (kind == EntryKind::File && EndsWithSeparator(absolutePath))) return nullptr;
  FileStoreNode* node = &volume_->Tree().Root();
  for (std::size_t i = 0; node && i < names->size(); ++i) {
    node = node->FindChild(i + 1 == names->size() ? kind : EntryKind::Directory, (*names)[i]);
  }
  return node;
}

FileStoreNode* FileStore::FindDirectory(std::string_view path) const {
  // Nearly every caller passes a path that is normal already, and no entry is named "." or "..".
  if (FileStoreNode* directory = FindNode(EntryKind::Directory, path)) return directory;
  const auto resolved = Resolve(path);
  return resolved ? FindNode(EntryKind::Directory, *resolved) : nullptr;
}

FileStoreNode* FileStore::FindFile(std::string_view path) const {
  const auto resolved = EndsWithSeparator(path) ? std::nullopt : Resolve(path);
  return resolved ? FindNode(EntryKind::File, *resolved) : nullptr;
}

FileStoreNode* FileStore::FindFile(std::string_view directory, std::string_view name) const {
  const FileStoreNode* parent = FindDirectory(directory);
  return parent ? parent->FindChild(EntryKind::File, Trim(name)) : nullptr;
}

bool FileStore::DirectoryExists(std::string_view path) const { return FindEntry(EntryKind::Directory, path); }

bool FileStore::FindEntry(EntryKind kind, std::string_view path) const {
  ScopedLock lock(lock_);
  return FindNode(kind, path) != nullptr;
}

std::optional<std::uint64_t> FileStore::GetEntryPosition(EntryKind kind, std::string_view path) const {
  ScopedLock lock(lock_);
  FileStoreNode* node = FindNode(kind, path);
  return node && node->parent ? std::optional(volume_->Tree().PositionOf(*node)) : std::nullopt;
}

std::string FileStore::GetCurrentDirectory() {
  ScopedLock lock(lock_);
  if (!DirectoryExists(currentDirectory_)) currentDirectory_ = kRootPath;
  return currentDirectory_;
}

std::string FileStore::GetCurrentDirectoryText() const {
  ScopedLock lock(lock_);
  return currentDirectory_;
}

bool FileStore::SetCurrentDirectory(std::string_view path) {
  ScopedLock lock(lock_);
  const auto resolved = NormalizePath(GetCurrentDirectory(), path);
  if (!resolved || !DirectoryExists(*resolved)) return false;
  currentDirectory_ = *resolved;
  return true;
}

std::optional<StoreHeader> FileStore::GetHeader() const {
  ScopedLock lock(lock_);
  return IsOpen() ? std::optional(volume_->Header()) : std::nullopt;
}

std::optional<EntryRecord> FileStore::GetEntry(BlockOffset offset) const {
  ScopedLock lock(lock_);
  return RecordOf(IsOpen() && offset != 0 ? volume_->Tree().Find(offset) : nullptr);
}

std::optional<StoreInfo> FileStore::GetStoreInfo() const {
  const auto header = GetHeader();
  if (!header) return std::nullopt;
  return StoreInfo{header->nameTag, header->description, header->rootSubdirectoryCount,
                   header->rootFileCount};
}

std::optional<EntryRecord> FileStore::GetEntryInfo(EntryKind kind, std::string_view path) const {
  ScopedLock lock(lock_);
  return RecordOf(kind == EntryKind::Directory ? FindDirectory(path) : FindFile(path));
}

std::optional<EntryRecord> FileStore::GetChildAt(std::string_view directory, std::uint64_t index) const {
  ScopedLock lock(lock_);
  FileStoreNode* parent = FindDirectory(directory);
  return RecordOf(parent ? volume_->Tree().ChildAt(*parent, index) : nullptr);
}

std::optional<EntryRecord> FileStore::GetChildInfo(std::string_view directory,
                                                   const Placement& selection) const {
  ScopedLock lock(lock_);
  if (selection.text.empty() || selection.mode == PlaceMode::Index) {
    return GetChildAt(directory, static_cast<std::uint64_t>(ToInt64(selection.text)));
  }
  const FileStoreNode* parent = FindDirectory(directory);
  if (!parent || selection.mode == PlaceMode::End) return std::nullopt;
  const EntryKind kind = selection.mode == PlaceMode::AfterFile ? EntryKind::File : EntryKind::Directory;
  const FileStoreNode* named = parent->FindChild(kind, selection.text);
  return named ? GetEntry(named->record.nextSibling) : std::nullopt;
}

std::optional<EntryRecord> FileStore::GetSortedChildInfo(std::string_view directory,
                                                         std::uint64_t index) const {
  ScopedLock lock(lock_);
  FileStoreNode* parent = FindDirectory(directory);
  return RecordOf(parent ? volume_->Tree().SortedChildAt(*parent, index) : nullptr);
}

std::optional<std::string> FileStore::GetSortedChildName(std::string_view directory,
                                                         std::uint64_t index) const {
  const auto child = GetSortedChildInfo(directory, index);
  return child ? std::optional(child->name) : std::nullopt;
}

}  // namespace zorvane
