#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/disk_file.h"
#include "foundation/store/store_types.h"
#include "platform/lock.h"

namespace zorvane {

// An open file of a store. Callers hold the pointer only as a key: a closed or unknown one fails.
class FileStoreHandle;
struct FileStoreNode;
class StoreVolume;
struct ReadWindow;
class FileStore;

// A file met on a walk through a directory, good only during the call that shows it.
class WalkedFile {
 public:
  std::string_view Name() const;
  // None when it is unreadable or open in a way that refuses a reader. The view lasts until the next read.
  std::optional<std::string_view> Read();

 private:
  friend class FileStore;
  WalkedFile(const FileStore& store, ReadWindow& window) : store_(store), window_(window) {}

  const FileStore& store_;
  ReadWindow& window_;
  const FileStoreNode* node_ = nullptr;
  std::string contents_;
};

// A tree of directories and files inside one disk file. Each change to the tree is one journal commit, so
// a process killed at any moment leaves it done or not done. The file is synced by Sync and Close only.
//
// Paths are GBK, separated by backslashes, and relative to the current directory unless they start with
// one; an empty directory path means the current directory. Names are trimmed of white space and compared
// byte for byte. A directory and a file may share a name. An open file cannot be changed by its name.
//
// Any thread may call any operation. All of them fail on a closed store. A change whose commit broke off
// fails, and the next operation first reads the file again as an open does, which finishes the change or
// drops it; the handles are gone then, as on a close. While that reading fails, the store counts as closed.
//
// The bodies: opening, closing, syncing and resolving paths in file_store.cpp, open files in
// file_store_io.cpp, directories and whole files in file_store_tree.cpp.
class FileStore {
 public:
  // `layout` is kSmallBlocks or kLargeBlocks. Without the journal a change is not all-or-nothing.
  explicit FileStore(const StoreLayout& layout, bool journaled = true, DiskFileOpener opener = OpenDiskFile);
  ~FileStore();

  // Hold it to make several calls one unit.
  RecursiveLock& GetLock() const { return lock_; }

  // ---- Life cycle. A name tag has 1 to 7 bytes; any other leaves the last one, at first "MMIL". ----

  // Replaces any file at `path` with an empty store, once that is complete, and leaves it open.
  StoreResult Create(const std::filesystem::path& path, std::string_view description,
                     std::uint64_t blockCount, std::uint64_t growthStep, std::string_view nameTag = {});
  // Fails for a missing or damaged file and for another name tag.
  StoreResult Open(const std::filesystem::path& path, std::string_view nameTag = {});
  // Drops the open handles with what they have not flushed. False when syncing failed.
  bool Close();
  [[nodiscard]] bool Sync();
  bool IsOpen() const;
  std::filesystem::path GetPath() const;

  // ---- Whole files: the quick and safe way for whatever fits in memory. ----

  // The file appears, or takes its new contents, in one commit. Missing directories are made; a replaced
  // file keeps its place.
  [[nodiscard]] bool PutFile(std::string_view directory, std::string_view name, std::string_view bytes,
                             IfExists ifExists, const Placement& place = {});
  // New files, each as PutFile would make it with IfExists::Fail, in order; several share a commit as the
  // journal allows. Stops at the first that it cannot add and answers how many it added. When a commit
  // fails, all of its files stay out, while those of the commits before it are in.
  std::size_t AddFiles(std::string_view directory, std::span<const NewFile> files);
  // None when it is missing, unreadable, longer than `maxBytes` or open in a way that refuses a reader.
  std::optional<std::string> GetFile(
      std::string_view directory, std::string_view name,
      std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max()) const;
  bool DeleteFile(std::string_view directory, std::string_view name);
  // The names of the files that start with `prefix`, in the directory's own order. It costs time for the
  // matches only. None when there is no such directory.
  std::optional<std::vector<std::string>> ListFiles(std::string_view directory,
                                                    std::string_view prefix = {}) const;
  // The distinct first `width` bytes of the names of the directory's files, in the order of names; a
  // shorter name whole. It costs time for the answers only, however many files share each. None when there
  // is no such directory.
  std::optional<std::vector<std::string>> ListFileNameBeginnings(std::string_view directory,
                                                                 std::size_t width) const;
  // Shows the files that ListFiles names to `visit`, from the last to the first, and stops at a false answer.
  // Quicker than reading them by their names: no name is looked up, and files that lie side by side on the
  // disk are read together. The store stays locked throughout, so `visit` must not change it. False when
  // there is no such directory or `visit` stopped the walk.
  bool WalkFilesBackward(std::string_view directory, std::string_view prefix,
                         const std::function<bool(WalkedFile&)>& visit) const;

  // ---- Paths and information. None of these reads the disk. ----

  // The absolute form of `path`; none for an empty path or component and for ".." at the root.
  static std::optional<std::string> NormalizePath(std::string_view base, std::string_view path);
  // These three take absolute paths, in which "." and ".." are plain names.
  bool DirectoryExists(std::string_view path) const;
  bool FindEntry(EntryKind kind, std::string_view path) const;
  // The entry's place in its directory's own order, from 1.
  std::optional<std::uint64_t> GetEntryPosition(EntryKind kind, std::string_view path) const;

  // Falls back to the root when the current directory is gone; GetCurrentDirectoryText does not look.
  std::string GetCurrentDirectory();
  std::string GetCurrentDirectoryText() const;
  bool SetCurrentDirectory(std::string_view path);

  std::optional<StoreHeader> GetHeader() const;
  std::optional<EntryRecord> GetEntry(BlockOffset offset) const;
  std::optional<StoreInfo> GetStoreInfo() const;
  // The root has counts but no name, values or size.
  std::optional<EntryRecord> GetEntryInfo(EntryKind kind, std::string_view path) const;
  // In the directory's own order: the child at an index from 0, or the one that follows a named one.
  std::optional<EntryRecord> GetChildAt(std::string_view directory, std::uint64_t index) const;
  std::optional<EntryRecord> GetChildInfo(std::string_view directory, const Placement& selection) const;
  // By an index from 0, directories first and each kind in the order of its names.
  std::optional<EntryRecord> GetSortedChildInfo(std::string_view directory, std::uint64_t index) const;
  std::optional<std::string> GetSortedChildName(std::string_view directory, std::uint64_t index) const;

  // ---- Directories. ----

  // Makes `name` inside `path`, or without a name `path` itself, and every missing ancestor. An existing
  // directory is a success that sets `existed`.
  bool MakeDirectory(std::string_view path, std::string_view name = {}, const Placement& place = {},
                     const UserValues& values = {}, bool* existed = nullptr);
  // Stops at an open file. What it has handled by then stays, emptied: files without data, directories
  // without children.
  bool EmptyDirectory(std::string_view path);
  // The root is only emptied.
  bool RemoveDirectory(std::string_view path);
  // A move that would change nothing fails.
  bool MoveDirectory(std::string_view source, std::string_view destination, const Placement& place = {});
  // On the root it sets the store's description.
  bool RenameDirectory(std::string_view path, std::string_view newName);
  // Whether it exists and no file anywhere below it is open.
  bool IsDirectoryIdle(std::string_view path) const;

  // ---- File entries. ----

  // Like MakeDirectory, but an existing file is a failure.
  bool CreateFile(std::string_view path, std::string_view name = {}, const Placement& place = {},
                  const UserValues& values = {});
  bool TruncateFile(std::string_view path);
  bool DeleteFile(std::string_view path);
  bool MoveFile(std::string_view source, std::string_view destination, const Placement& place = {});
  bool RenameFile(std::string_view path, std::string_view newName);

  // ---- Handles. Each buffers one block; what it writes is not all-or-nothing. ----

  // `access` and `share` hold "r", "w" or both; an empty share is exclusive. Null on failure, and then
  // `status` says why.
  FileStoreHandle* OpenFile(std::string_view path, std::string_view access, std::string_view share = {},
                            std::string* status = nullptr);
  // The handle is gone afterwards, also when its last block could not be written.
  bool CloseFile(FileStoreHandle* handle);
  // Without flushing.
  void CloseAllFiles();
  [[nodiscard]] bool FlushFile(FileStoreHandle* handle);

  // They answer the number of bytes moved; `firstBlock` receives the block where that began. `reserve` is
  // how many more bytes the caller expects to append.
  std::uint64_t Read(FileStoreHandle* handle, std::span<char> buffer, BlockOffset* firstBlock = nullptr);
  std::uint64_t Write(FileStoreHandle* handle, std::string_view bytes, std::uint64_t reserve = 0,
                      BlockOffset* firstBlock = nullptr);
  std::uint64_t ReadAligned(FileStoreHandle* handle, std::span<char> buffer, Alignment alignment,
                            BlockOffset* firstBlock = nullptr);
  // Inserting and removing need an exclusive handle. Answers the bytes written, or removed by a removal.
  std::uint64_t EditBlocks(FileStoreHandle* handle, const BlockEdit& edit, BlockOffset* firstBlock = nullptr);

  std::uint64_t GetFileSize(FileStoreHandle* handle) const;
  // Only shrinks, and only through an exclusive writing handle. Answers the size afterwards.
  std::uint64_t SetFileSize(FileStoreHandle* handle, std::uint64_t size);
  std::uint64_t GetFilePosition(FileStoreHandle* handle) const;
  // Nothing can be written beyond the end. `hint`, if any, must be the block that holds the position.
  std::uint64_t SetFilePosition(FileStoreHandle* handle, std::uint64_t position, BlockOffset hint = 0);

 private:
  friend class WalkedFile;

  bool RefusesReader(const FileStoreNode& file) const;
  void TakeNameTag(std::string_view nameTag);
  // Loads the volume again after a commit that broke off. Callers do not see it happen, so const
  // operations may do it too.
  bool Recover() const;
  // All of these answer none or null on a closed store.
  std::optional<std::string> Resolve(std::string_view path) const;
  FileStoreNode* FindNode(EntryKind kind, std::string_view absolutePath) const;
  FileStoreNode* FindDirectory(std::string_view path) const;
  FileStoreNode* FindFile(std::string_view path) const;
  FileStoreNode* FindFile(std::string_view directory, std::string_view name) const;
  FileStoreHandle* FindHandle(FileStoreHandle* handle) const;
  FileStoreNode* MakeDirectories(std::string_view path, const UserValues& values);
  bool MakeEntry(EntryKind kind, std::string_view path, std::string_view name, const Placement& place,
                 const UserValues& values, bool* existed);

  const StoreLayout layout_;
  const bool journaled_;
  const DiskFileOpener opener_;
  mutable RecursiveLock lock_;
  std::string nameTag_ = "MMIL";
  std::string currentDirectory_ = "\\";
  std::filesystem::path path_;
  mutable std::unique_ptr<StoreVolume> volume_;
  mutable std::vector<std::unique_ptr<FileStoreHandle>> handles_;
};

}  // namespace zorvane
