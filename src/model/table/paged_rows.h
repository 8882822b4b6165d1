#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/table/data_row.h"

namespace zorvane {

class FileStore;

// The rows of a paged table: a directory of the store with one file for each row, named by its key and
// standing at its row number. The directory is emptied at both ends of this object's life. A change that
// fails leaves the rows as they were.
class PagedRows {
 public:
  // `store` must outlive the object.
  PagedRows(FileStore& store, std::string_view tableName, int columnCount);
  ~PagedRows();
  PagedRows(const PagedRows&) = delete;
  PagedRows& operator=(const PagedRows&) = delete;

  // At the row's number. False when its key is taken.
  [[nodiscard]] bool Insert(const CDataRow& row);
  [[nodiscard]] bool Replace(const CDataRow& row);
  [[nodiscard]] bool Delete(int rowNumber);

  std::optional<CDataRow> Read(int rowNumber) const;
  std::optional<std::string> GetKey(int rowNumber) const;
  // 0 when no row has that key.
  int FindRowNumber(std::string_view key) const;

 private:
  FileStore& store_;
  std::string directory_;
  int columnCount_;
};

}  // namespace zorvane
