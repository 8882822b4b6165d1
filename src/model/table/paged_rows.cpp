/*
 * Maps row numbers to keys and keys to files, holding no row in memory, so each call goes to the
 * store. Row numbers count from 1 and the store's indexes from 0, hence the shifts by one. Reads
 * and deletions by number first look up the key, because the store's files are addressed by name.
 */
#include "model/table/paged_rows.h"

#include "foundation/store/file_store.h"
#include "model/table/row_bytes.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// Neither the cell count nor the key nor the row number is written, so Read has to supply all
// three.
std::string Encode(const CDataRow& row) {
  std::string bytes;
  for (const std::string& cell : row.values) AppendCellBytes(bytes, cell);
  return bytes;
}

}  // namespace

PagedRows::PagedRows(FileStore& store, std::string_view tableName, int columnCount)
    : store_(store), directory_("\\" + std::string(tableName)), columnCount_(columnCount) {
  store_.EmptyDirectory(directory_);
}

PagedRows::~PagedRows() { store_.EmptyDirectory(directory_); }

bool PagedRows::Insert(const CDataRow& row) {
  // The store would trim such a name, and the row would come back under another key.
  if (Trim(row.key).size() != row.key.size()) return false;
  return store_.PutFile(directory_, row.key, Encode(row), IfExists::Fail,
                        Placement::AtIndex(row.rowNumber - 1));
}

bool PagedRows::Replace(const CDataRow& row) {
  // The key alone picks the file; the row number is not used.
  return store_.PutFile(directory_, row.key, Encode(row), IfExists::Replace);
}

bool PagedRows::Delete(int rowNumber) {
  const std::optional<std::string> key = GetKey(rowNumber);
  return key && store_.DeleteFile(directory_, *key);
}

std::optional<CDataRow> PagedRows::Read(int rowNumber) const {
  const std::optional<std::string> key = GetKey(rowNumber);
  const std::optional<std::string> bytes = key ? store_.GetFile(directory_, *key) : std::nullopt;
  std::optional<CDataRow> row = bytes ? RowFromBytes(*bytes, columnCount_) : std::nullopt;
  // Covers a number without a row, a file that gave no bytes, and bytes that do not make exactly
  // columnCount_ cells.
  if (!row) return std::nullopt;
  row->key = *key;
  row->rowNumber = rowNumber;
  return row;
}

std::optional<std::string> PagedRows::GetKey(int rowNumber) const {
  const auto entry = store_.GetChildAt(directory_, rowNumber - 1);
  if (!entry) return std::nullopt;
  return entry->name;
}

int PagedRows::FindRowNumber(std::string_view key) const {
  const std::string path = directory_ + "\\" + std::string(key);
  // Unlike the index in GetKey, the position is already a row number and is not shifted.
  return static_cast<int>(store_.GetEntryPosition(EntryKind::File, path).value_or(0));
}

}  // namespace zorvane
