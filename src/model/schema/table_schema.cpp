/*
 * Looks up, extends and converts table descriptions. Both Add methods search before they append,
 * which keeps field names and table keys unique, so a lookup that stops at the first match is
 * enough.
 */
#include "model/schema/table_schema.h"

namespace zorvane {

CDataColumn CFieldSchema::ToDataColumn(std::string_view tableName) const {
  CDataColumn column;
  // Both names start out the same, as the column is read straight from the table's field.
  column.name = column.sourceName = name;
  column.tableName = tableName;
  column.hasValueList = hasValueList;
  column.valueList = valueList;
  column.visible = visible;
  column.title = title;
  column.editable = editable;
  column.hasAutoFill = hasAutoFill;
  column.autoFill = autoFill;
  column.valueKind = valueKind;
  column.rangeMin = rangeMin;
  column.rangeMax = rangeMax;
  column.defaultSort = defaultSort;
  column.sortDirection = sortDirection;
  return column;
}

int CTableSchema::PositionOfField(std::string_view name) const {
  for (int position = 1; position <= GetFieldCount(); ++position) {
    if (fields_[position - 1].name == name) return position;
  }
  return 0;
}

std::vector<std::string> CTableSchema::GetKeyColumnNames() const {
  std::vector<std::string> names;
  for (const CFieldSchema& field : fields_) {
    if (field.isKey) names.push_back(field.name);
  }
  return names;
}

bool CTableSchema::AddField(CFieldSchema field) {
  // For a new name the position is 0, which GetField turns into null, so the field may be added.
  if (field.name.empty() || FindField(field.name)) return false;
  fields_.push_back(std::move(field));
  return true;
}

CDataRow CTableSchema::NewDefaultRow() const {
  CDataRow row;
  row.values.reserve(fields_.size());
  // Values follow the order of the fields. Auto-fill rules are not applied here: a key column
  // without a default gets the empty text.
  for (const CFieldSchema& field : fields_) row.values.push_back(field.defaultValue.value_or(""));
  return row;
}

const CTableSchema* CSchemaCatalog::FindTable(std::string_view key) const {
  for (const CTableSchema& table : tables_) {
    if (table.GetKey() == key) return &table;
  }
  return nullptr;
}

bool CSchemaCatalog::AddTable(CTableSchema table) {
  if (table.GetKey().empty() || FindTable(table.GetKey())) return false;
  // Appending to a deque leaves its elements in place, so pointers from FindTable stay good; a
  // vector could move them.
  tables_.push_back(std::move(table));
  return true;
}

}  // namespace zorvane
