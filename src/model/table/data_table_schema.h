#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/table/value_class.h"

namespace zorvane {

enum class DataKind { Text = 0, Integer = 1, DateOrTime = 2 };
enum class SortDirection { None = 0, Ascending = 1, Descending = 2 };

// A column as the owner of a data set sees it. Grid columns extend it.
struct CDataColumn {
  ValueClass GetValueClass() const;

  int ordinal = 0;  // From 1; set when the column is added.
  std::string name;
  bool notStored = false;  // A column of the data set's own, which no database table holds.
  std::string tableName;
  std::string sourceName;
  bool hasValueList = false;
  std::string valueList;
  bool visible = false;  // Whether the title applies: a column without one is not shown.
  std::string title;
  bool editable = false;
  bool hasAutoFill = false;
  std::string autoFill;
  DataKind valueKind = DataKind::Text;
  std::int64_t rangeMin = 0;  // For DateOrTime: 0 date and time, 1 date, 2 time.
  std::int64_t rangeMax = 0;  // For Text: the greatest length.
  SortDirection defaultSort = SortDirection::None;
  SortDirection sortDirection = SortDirection::None;  // The user's choice, which overrides every default.
};

// The key columns of one database table.
struct CKeyDef {
  bool Contains(std::string_view columnName) const;

  std::string name;  // The table's.
  std::vector<std::string> columnNames;
};

// Where the columns of a data set come from, and what may be written back.
struct CDataTableSchema {
  void Clear() { *this = {}; }

  // Empty column names are left out.
  void AddKey(std::string_view tableName, std::vector<std::string> columnNames);
  const CKeyDef* FindKey(std::string_view tableName) const;

  // Numbers the column and trims its three names. The reference is good until the next addition.
  CDataColumn& AddColumn(CDataColumn column);

  // Whether the columns and keys fit together well enough for what the permissions allow.
  bool ValidateSchema() const;

  std::string name;  // The views keep their select statement here.
  std::vector<CKeyDef> keys;
  std::vector<CDataColumn> columns;
  bool canInsert = false;
  bool canDelete = false;
  bool canUpdate = false;
};

}  // namespace zorvane
