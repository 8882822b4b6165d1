#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/embedded/micro_column.h"
#include "model/table/condition_table.h"
#include "model/table/data_row.h"

namespace zorvane {

// A value for a named column, in an insert or an update.
struct CMicroValueItem {
  std::string name;
  std::string value;
};
using CMicroValueList = std::vector<CMicroValueItem>;

// The definition of an embedded table. Its rows have one value for each column, and a row's key is the key
// parts of its columns one after the other, in column order. Positions count from 1.
class CMicroTable {
 public:
  // Tables and rows are entries of a store, whose names are no longer than this.
  static constexpr std::size_t kMaxNameLength = 71;

  explicit CMicroTable(std::string_view name) : name_(name) {}

  const std::string& GetName() const { return name_; }

  // Refuses a column without a name and a second one of the same name.
  [[nodiscard]] bool AddColumn(CMicroColumn column);
  // Makes a column part of the primary key; false when there is none of that name.
  [[nodiscard]] bool SetKey(std::string_view name);

  const std::vector<CMicroColumn>& Columns() const { return columns_; }
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  const CMicroColumn& GetColumnAt(int position) const { return columns_.at(position - 1); }
  std::optional<int> FindColumn(std::string_view name) const;

  int GetKeyColumnCount() const;
  std::size_t GetTotalKeyLength() const { return totalKeyLength_; }

  // A row of the columns' defaults.
  CDataRow NewRow() const;
  // Of two values for one column the later counts. False for an unknown column.
  [[nodiscard]] bool Assign(CDataRow& row, const CMicroValueList& values) const;

  // None when a value does not fit its key part, or the key cannot be the name of a file.
  std::optional<std::string> MakeRowKey(const CDataRow& row) const;
  // Sets the values that the key holds and leaves the others. `key` must have the total key length.
  void RowFromKey(CDataRow& row, std::string_view key) const;

  // Binds the conditions to this table's columns; false for an unknown column or relation.
  [[nodiscard]] bool PrepareConditions(CConditionTable& conditions) const;

 private:
  std::string name_;
  std::vector<CMicroColumn> columns_;
  std::size_t totalKeyLength_ = 0;
};

// Whether a store keeps an entry under exactly this name, and finds it again by a path.
bool IsStorableName(std::string_view name);

}  // namespace zorvane
