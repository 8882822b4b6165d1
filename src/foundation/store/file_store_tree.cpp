// FileStore: directories, file entries and whole files.
#include <algorithm>

#include "foundation/store/file_store.h"
#include "foundation/store/store_entries.h"
#include "foundation/store/store_handle.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// A walk reads the files of a large directory one after the other, so it reads the disk in larger pieces
// than a single file asks for: an eighth of the calls, each still well inside a core's second-level cache.
constexpr std::uint64_t kWalkAheadBytes = 64 * 1024;

}  // namespace

FileStoreNode* FileStore::MakeDirectories(std::string_view path, const UserValues& values) {
  if (FileStoreNode* existing = FindDirectory(path)) return existing;
  const auto resolved = Resolve(path);
  if (!resolved) return nullptr;
  FileStoreNode* directory = &volume_->Tree().Root();
  for (const std::string_view name : Split(std::string_view(*resolved).substr(1), '\\')) {
    FileStoreNode* child = directory->FindChild(EntryKind::Directory, name);
    directory =
        child ? child : AddEntry(*volume_, *directory, {.name = std::string(name), .values = values}, {});
    if (!directory) break;
  }
  return directory;
}

bool FileStore::MakeEntry(EntryKind kind, std::string_view path, std::string_view name,
                          const Placement& place, const UserValues& values, bool* existed) {
  ScopedLock lock(lock_);
  if (existed) *existed = false;
  auto parentPath = Resolve(path);
  if (!parentPath) return false;
  EntryRecord entry{.entryKind = kind, .name = std::string(Trim(name)), .values = values};
  if (entry.name.empty()) {
    if (kind == EntryKind::File && Split(Trim(path), '\\').back().empty()) return false;
    entry.name = Split(*parentPath, '\\').back();
    if (entry.name.empty()) return kind == EntryKind::Directory;  // The root.
    parentPath->resize(parentPath->size() - entry.name.size());
  }
  if (FindText(entry.name, "\\") != std::string_view::npos) return false;

  FileStoreNode* parent = MakeDirectories(*parentPath, values);
  if (!parent) return false;
  if (kind == EntryKind::Directory && parent->FindChild(kind, entry.name)) {
    if (existed) *existed = true;
    return true;
  }
  return AddEntry(*volume_, *parent, entry, place) != nullptr;
}

bool FileStore::MakeDirectory(std::string_view path, std::string_view name, const Placement& place,
                              const UserValues& values, bool* existed) {
  return MakeEntry(EntryKind::Directory, path, name, place, values, existed);
}

bool FileStore::EmptyDirectory(std::string_view path) {
  ScopedLock lock(lock_);
  FileStoreNode* directory = FindDirectory(path);
  return directory && RemoveChildren(*volume_, *directory);
}

bool FileStore::RemoveDirectory(std::string_view path) {
  ScopedLock lock(lock_);
  FileStoreNode* directory = FindDirectory(path);
  return directory && RemoveChildren(*volume_, *directory) &&
         (!directory->parent || RemoveEntry(*volume_, *directory));
}

bool FileStore::MoveDirectory(std::string_view source, std::string_view destination, const Placement& place) {
  ScopedLock lock(lock_);
  FileStoreNode* directory = FindDirectory(source);
  FileStoreNode* target = FindDirectory(destination);
  return directory && target && MoveEntry(*volume_, *directory, *target, place);
}

bool FileStore::RenameDirectory(std::string_view path, std::string_view newName) {
  ScopedLock lock(lock_);
  FileStoreNode* directory = FindDirectory(path);
  return directory && RenameEntry(*volume_, *directory, Trim(newName));
}

bool FileStore::IsDirectoryIdle(std::string_view path) const {
  ScopedLock lock(lock_);
  const FileStoreNode* directory = FindDirectory(path);
  return directory && directory->openCount == 0;
}

bool FileStore::CreateFile(std::string_view path, std::string_view name, const Placement& place,
                           const UserValues& values) {
  return MakeEntry(EntryKind::File, path, name, place, values, nullptr);
}

bool FileStore::TruncateFile(std::string_view path) {
  ScopedLock lock(lock_);
  FileStoreNode* file = FindFile(path);
  return file && ReplaceContents(*volume_, *file, {});
}

bool FileStore::DeleteFile(std::string_view path) {
  ScopedLock lock(lock_);
  FileStoreNode* file = FindFile(path);
  return file && RemoveEntry(*volume_, *file);
}

bool FileStore::MoveFile(std::string_view source, std::string_view destination, const Placement& place) {
  ScopedLock lock(lock_);
  FileStoreNode* file = FindFile(source);
  FileStoreNode* target = FindDirectory(destination);
  return file && target && MoveEntry(*volume_, *file, *target, place);
}

bool FileStore::RenameFile(std::string_view path, std::string_view newName) {
  ScopedLock lock(lock_);
  FileStoreNode* file = FindFile(path);
  return file && RenameEntry(*volume_, *file, Trim(newName));
}

bool FileStore::PutFile(std::string_view directory, std::string_view name, std::string_view bytes,
                        IfExists ifExists, const Placement& place) {
  ScopedLock lock(lock_);
  FileStoreNode* parent = MakeDirectories(directory, {});
  if (!parent) return false;
  const EntryRecord entry{.entryKind = EntryKind::File, .name = std::string(Trim(name))};
  FileStoreNode* old =
      ifExists == IfExists::Replace ? parent->FindChild(EntryKind::File, entry.name) : nullptr;
  return old ? ReplaceContents(*volume_, *old, bytes)
             : AddEntry(*volume_, *parent, entry, place, bytes) != nullptr;
}

std::size_t FileStore::AddFiles(std::string_view directory, std::span<const NewFile> files) {
  ScopedLock lock(lock_);
  if (files.empty()) return 0;
  FileStoreNode* parent = MakeDirectories(directory, {});
  if (!parent) return 0;
  std::vector<NewFile> trimmed;
  trimmed.reserve(files.size());
  for (const NewFile& file : files) trimmed.push_back({.name = Trim(file.name), .contents = file.contents});
  return zorvane::AddFiles(*volume_, *parent, trimmed);
}

std::optional<std::string> FileStore::GetFile(std::string_view directory, std::string_view name,
                                              std::uint64_t maxBytes) const {
  ScopedLock lock(lock_);
  const FileStoreNode* file = FindFile(directory, name);
  if (!file || file->record.size > maxBytes || RefusesReader(*file)) return std::nullopt;
  return volume_->ReadContents(file->record);
}

bool FileStore::RefusesReader(const FileStoreNode& file) const {
  return std::ranges::any_of(handles_, [&](const auto& handle) {
    return !handle->Refusal(file, {.read = true}, {.read = true}).empty();
  });
}

bool FileStore::DeleteFile(std::string_view directory, std::string_view name) {
  ScopedLock lock(lock_);
  FileStoreNode* file = FindFile(directory, name);
  return file && RemoveEntry(*volume_, *file);
}

std::optional<std::vector<std::string>> FileStore::ListFiles(std::string_view directory,
                                                             std::string_view prefix) const {
  ScopedLock lock(lock_);
  FileStoreNode* parent = FindDirectory(directory);
  return parent ? std::optional(volume_->Tree().FileNames(*parent, prefix)) : std::nullopt;
}

std::optional<std::vector<std::string>> FileStore::ListFileNameBeginnings(std::string_view directory,
                                                                          std::size_t width) const {
  ScopedLock lock(lock_);
  FileStoreNode* parent = FindDirectory(directory);
  return parent ? std::optional(volume_->Tree().FileNameBeginnings(*parent, width)) : std::nullopt;
}

bool FileStore::WalkFilesBackward(std::string_view directory, std::string_view prefix,
                                  const std::function<bool(WalkedFile&)>& visit) const {
  ScopedLock lock(lock_);
  FileStoreNode* parent = FindDirectory(directory);
  if (!parent) return false;
  ReadWindow window{.readsAhead = true, .aheadBytes = kWalkAheadBytes};
  WalkedFile walked(*this, window);
  return volume_->Tree().VisitFilesBackward(*parent, prefix, [&](const FileStoreNode& file) {
    walked.node_ = &file;
    return visit(walked);
  });
}

std::string_view WalkedFile::Name() const { return node_->record.name; }

std::optional<std::string_view> WalkedFile::Read() {
  if (store_.RefusesReader(*node_) || !store_.volume_->ReadContents(node_->record, window_, contents_)) {
    return std::nullopt;
  }
  return contents_;
}

}  // namespace zorvane
