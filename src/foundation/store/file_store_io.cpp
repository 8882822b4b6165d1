// FileStore: open files.
#include <algorithm>

#include "foundation/store/file_store.h"
#include "foundation/store/store_handle.h"

namespace zorvane {

FileStoreHandle* FileStore::FindHandle(FileStoreHandle* handle) const {
  const auto isIt = [handle](const auto& open) { return open.get() == handle; };
  return IsOpen() && std::any_of(handles_.begin(), handles_.end(), isIt) ? handle : nullptr;
}

FileStoreHandle* FileStore::OpenFile(std::string_view path, std::string_view access, std::string_view share,
                                     std::string* status) {
  ScopedLock lock(lock_);
  const auto refuse = [status](std::string_view reason) -> FileStoreHandle* {
    if (status) *status = reason;
    return nullptr;
  };
  const FileRights wanted = FileRights::Parse(access.empty() ? "r" : access);
  const FileRights shared = FileRights::Parse(share);
  FileStoreNode* file = FindFile(path);
  if (!file || !wanted.Any()) return refuse("Error!");
  for (const auto& open : handles_) {
    if (const auto reason = open->Refusal(*file, wanted, shared); !reason.empty()) return refuse(reason);
  }
  return handles_.emplace_back(std::make_unique<FileStoreHandle>(*volume_, *file, wanted, shared)).get();
}

bool FileStore::CloseFile(FileStoreHandle* handle) {
  ScopedLock lock(lock_);
  const bool flushed = FlushFile(handle);
  std::erase_if(handles_, [handle](const auto& open) { return open.get() == handle; });
  return flushed;
}

void FileStore::CloseAllFiles() {
  ScopedLock lock(lock_);
  handles_.clear();
}

bool FileStore::FlushFile(FileStoreHandle* handle) {
  ScopedLock lock(lock_);
  return FindHandle(handle) && handle->Flush();
}

std::uint64_t FileStore::Read(FileStoreHandle* handle, std::span<char> buffer, BlockOffset* firstBlock) {
  return ReadAligned(handle, buffer, Alignment::None, firstBlock);
}

std::uint64_t FileStore::ReadAligned(FileStoreHandle* handle, std::span<char> buffer, Alignment alignment,
                                     BlockOffset* firstBlock) {
  ScopedLock lock(lock_);
  if (firstBlock) *firstBlock = 0;
  if (!FindHandle(handle)) return 0;
  handle->Align(alignment);
  return handle->Read(buffer, firstBlock);
}

std::uint64_t FileStore::Write(FileStoreHandle* handle, std::string_view bytes, std::uint64_t reserve,
                               BlockOffset* firstBlock) {
  ScopedLock lock(lock_);
  if (firstBlock) *firstBlock = 0;
  return FindHandle(handle) ? handle->Write(bytes, reserve, firstBlock) : 0;
}

std::uint64_t FileStore::EditBlocks(FileStoreHandle* handle, const BlockEdit& edit, BlockOffset* firstBlock) {
  ScopedLock lock(lock_);
  if (firstBlock) *firstBlock = 0;
  return FindHandle(handle) ? handle->EditBlocks(edit, firstBlock) : 0;
}

std::uint64_t FileStore::GetFileSize(FileStoreHandle* handle) const {
  ScopedLock lock(lock_);
  return FindHandle(handle) ? handle->Size() : 0;
}

std::uint64_t FileStore::SetFileSize(FileStoreHandle* handle, std::uint64_t size) {
  ScopedLock lock(lock_);
  if (!FindHandle(handle)) return 0;
  handle->Shrink(size);
  return handle->Size();
}

std::uint64_t FileStore::GetFilePosition(FileStoreHandle* handle) const {
  ScopedLock lock(lock_);
  return FindHandle(handle) ? handle->Position() : 0;
}

std::uint64_t FileStore::SetFilePosition(FileStoreHandle* handle, std::uint64_t position, BlockOffset hint) {
  ScopedLock lock(lock_);
  if (!FindHandle(handle)) return 0;
  handle->SetPosition(position, hint);
  return position;
}

}  // namespace zorvane
