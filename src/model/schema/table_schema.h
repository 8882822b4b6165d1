#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/table/data_row.h"
#include "model/table/data_table_schema.h"

// Descriptions of tables: plain values that are built once and then only read. Positions count from 1.
namespace zorvane {

// Marks a column of balls and carries its group's colours.
struct CColumnDisplayAttr {
  std::string groupCode{};
  std::uint32_t ballColour = 0xFFFFFF;
  std::uint32_t textColour = 0;
  std::uint32_t backgroundColour = 0xFFFFFF;
  int boundary = 0;  // In reports, the width of the separator that starts a run of columns.
};

struct CFieldSchema {
  // This field as a column of a data set that reads it from that SQL table.
  CDataColumn ToDataColumn(std::string_view tableName) const;

  std::string name{};
  ValueClass type = ValueClass::Text;
  int length = 0;  // In bytes or digits.
  bool nullAllowed = true;
  std::optional<std::string> defaultValue{};
  bool isKey = false;  // Part of the primary key.
  int keyLength = 0;   // Its width inside a composite key.
  bool hasValueList = false;
  std::string valueList{};  // Stored codes with their shown texts: 0='a',1='b'
  bool visible = false;     // Whether the title applies: a column without one is not shown.
  std::string title{};
  bool editable = false;
  // With `hasAutoFill` the rule for a new row: "#" the largest value plus one, "!0" to "!2" a unique key.
  // Without it, the very text that a grid's new row starts with.
  bool hasAutoFill = false;
  std::string autoFill{};
  DataKind valueKind = DataKind::Text;
  std::int64_t rangeMin = 0;  // For DateOrTime: 0 date and time, 1 date, 2 time.
  std::int64_t rangeMax = 255;
  SortDirection defaultSort = SortDirection::None;
  SortDirection sortDirection = SortDirection::None;
  int width = 0;  // In pixels.
  std::optional<CColumnDisplayAttr> displayAttr{};
};

class CTableSchema {
 public:
  // `key` is the logical name, such as "history"; `tableName` is the name in SQL.
  CTableSchema(std::string_view key, std::string_view tableName, bool tableFlag = false)
      : key_(key), tableName_(tableName), tableFlag_(tableFlag) {}

  const std::string& GetKey() const { return key_; }
  const std::string& GetTableName() const { return tableName_; }
  // Set for the tables that hold the user's own records rather than the results of picks.
  bool GetTableFlag() const { return tableFlag_; }

  const std::vector<CFieldSchema>& Fields() const { return fields_; }
  int GetFieldCount() const { return static_cast<int>(fields_.size()); }
  const CFieldSchema* GetField(int position) const {
    return position >= 1 && position <= GetFieldCount() ? &fields_[position - 1] : nullptr;
  }
  // 0 when there is no such field.
  int PositionOfField(std::string_view name) const;
  const CFieldSchema* FindField(std::string_view name) const { return GetField(PositionOfField(name)); }
  // The columns of the primary key, in order.
  std::vector<std::string> GetKeyColumnNames() const;

  // Appends; false when the name is empty or taken. Pointers to fields are good until the fields change.
  bool AddField(CFieldSchema field);

  // One value per field: its default, or the empty text.
  CDataRow NewDefaultRow() const;

 private:
  std::string key_;
  std::string tableName_;
  bool tableFlag_;
  std::vector<CFieldSchema> fields_;
};

// The keys of a lottery kind's tables, in the catalogue's order.
namespace table_key {
inline constexpr std::string_view kSerial = "serial";
inline constexpr std::string_view kHistory = "history";
inline constexpr std::string_view kRule = "rule";
inline constexpr std::string_view kScheme = "scheme";
inline constexpr std::string_view kChoose = "choose";
inline constexpr std::string_view kChooseDetail = "choose_detail";
}  // namespace table_key

// A table stays at its address as long as the catalogue.
class CSchemaCatalog {
 public:
  const std::deque<CTableSchema>& Tables() const { return tables_; }
  int GetTableCount() const { return static_cast<int>(tables_.size()); }
  const CTableSchema* FindTable(std::string_view key) const;

  // Appends; false when the key is empty or taken.
  bool AddTable(CTableSchema table);

 private:
  std::deque<CTableSchema> tables_;
};

}  // namespace zorvane
