/*
 * Gives one statement sole use of a table and carries out its reads and writes on the table's
 * folder, where each row is a file named by its key. The constructor takes the locks, and the
 * other methods of the guard rely on them being held until it is destroyed. Row contents pass
 * through EncodeRow and DecodeRow.
 */
#include "database/embedded/micro_table_guard.h"

#include <algorithm>

#include "database/embedded/micro_files.h"
#include "foundation/store/file_store.h"

namespace zorvane {

CMicroTableLock::CMicroTableLock(CMicroTable definition)
    : table(std::move(definition)), folder(TableFolder(table.GetName())) {}

CMicroTableGuard::CMicroTableGuard(FileStore& store, std::shared_ptr<CMicroTableLock> lock,
                                   std::unique_lock<std::mutex> databaseLock)
    : store_(store), lock_(std::move(lock)), use_(lock_->use) {
  // The shared hold on use is taken before the database lock goes, so WaitUntilUnused cannot miss
  // this guard in between. The wait for access comes after, so that a busy table does not keep the
  // database locked.
  databaseLock.unlock();
  access_ = std::unique_lock(lock_->access);
}

std::optional<std::uint64_t> CMicroTableGuard::CountRows() const {
  const auto folder = store_.GetEntryInfo(EntryKind::Directory, lock_->folder);
  if (!folder) return std::nullopt;
  return folder->fileCount;
}

std::optional<std::vector<std::string>> CMicroTableGuard::ListKeys(std::string_view prefix) const {
  auto keys = store_.ListFiles(lock_->folder, prefix);
  const auto isKey = [this](const std::string& name) { return name.size() == Table().GetTotalKeyLength(); };
  // A single name of the wrong length voids the whole answer, so callers never work on a partial
  // list.
  if (!keys || !std::ranges::all_of(*keys, isKey)) return std::nullopt;
  return keys;
}

std::optional<std::vector<std::string>> CMicroTableGuard::ListKeyBeginnings(std::size_t width) const {
  auto beginnings = store_.ListFileNameBeginnings(lock_->folder, width);
  const auto isBeginning = [&](const std::string& name) {
    // Keys shorter than the width come back whole: for keys of 7 characters and a width of 10,
    // each beginning has 7.
    return name.size() == std::min(width, Table().GetTotalKeyLength());
  };
  if (!beginnings || !std::ranges::all_of(*beginnings, isBeginning)) return std::nullopt;
  return beginnings;
}

std::optional<CDataRow> CMicroTableGuard::ReadRow(std::string_view key) const {
  const auto bytes = store_.GetFile(lock_->folder, key);
  return bytes ? DecodeRow(Table(), *bytes) : std::nullopt;
}

bool CMicroTableGuard::WalkRows(std::string_view prefix, const RowVisitor& visit) const {
  return store_.WalkFilesBackward(lock_->folder, prefix, [&](WalkedFile& file) {
    // Reads the file only when called. It refers to the walked file, so a visitor must not keep it
    // beyond its own call.
    const auto read = [&]() -> std::optional<CDataRow> {
      const auto bytes = file.Read();
      return bytes ? DecodeRow(Table(), *bytes) : std::nullopt;
    };
    return file.Name().size() == Table().GetTotalKeyLength() && visit(file.Name(), read);
  });
}

bool CMicroTableGuard::WriteRow(std::string_view key, const CDataRow& row, bool replace) {
  return store_.PutFile(lock_->folder, key, EncodeRow(Table(), row),
                        replace ? IfExists::Replace : IfExists::Fail);
}

std::size_t CMicroTableGuard::WriteNewRows(std::span<const std::pair<std::string, CDataRow>> rows) {
  std::vector<std::string> encoded;
  // Reserved in full so that the encoded strings stay in place while files is filled from them.
  encoded.reserve(rows.size());
  std::vector<NewFile> files;
  files.reserve(rows.size());
  for (const auto& [key, row] : rows) {
    encoded.push_back(EncodeRow(Table(), row));
    files.push_back({.name = key, .contents = encoded.back()});
  }
  return store_.AddFiles(lock_->folder, files);
}

bool CMicroTableGuard::DeleteRow(std::string_view key) { return store_.DeleteFile(lock_->folder, key); }

// One row at a time: emptying the folder would leave the rows that it handled before a failure as files
// without contents, which no longer read as rows.
bool CMicroTableGuard::DeleteAllRows() {
  // Lists without the key length check of ListKeys, so files with other names are deleted too. An
  // empty folder counts as success.
  const auto keys = store_.ListFiles(lock_->folder);
  return keys && std::ranges::all_of(*keys, [this](const std::string& key) { return DeleteRow(key); });
}

}  // namespace zorvane
