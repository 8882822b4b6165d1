/*
 * Builds the description of a data set and judges whether it holds together. AddColumn and AddKey
 * only collect entries and refuse nothing, so keys and columns may come in either order.
 * ValidateSchema then checks the finished whole both ways: editable columns need a key of their
 * table, and key columns need a stored column to supply them.
 */
#include "model/table/data_table_schema.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::int64_t kDateOnly = 1;
constexpr std::int64_t kTimeOnly = 2;

bool IsValidColumn(const CDataColumn& column, const CDataTableSchema& schema) {
  if (!column.notStored && (column.tableName.empty() || column.sourceName.empty())) return false;
  if (column.hasValueList && column.valueList.empty()) return false;
  if (!column.editable) return true;
  // An edit is saved by the key of its table, so it needs one and must leave it alone.
  const CKeyDef* key = schema.FindKey(column.tableName);
  return !column.notStored && key && !key->columnNames.empty() && !key->Contains(column.sourceName);
}

// A key without columns passes here; where one is needed, the callers test for it.
bool IsBackedByColumns(const CKeyDef& key, const CDataTableSchema& schema) {
  return std::ranges::all_of(key.columnNames, [&](const std::string& name) {
    return std::ranges::any_of(schema.columns, [&](const CDataColumn& column) {
      return !column.notStored && column.tableName == key.name && column.sourceName == name;
    });
  });
}

}  // namespace

ValueClass CDataColumn::GetValueClass() const {
  if (valueKind == DataKind::Integer) return ValueClass::Integer;
  if (valueKind != DataKind::DateOrTime) return ValueClass::Text;
  // A rangeMin other than 1 or 2 falls through to DateTime.
  if (rangeMin == kDateOnly) return ValueClass::Date;
  return rangeMin == kTimeOnly ? ValueClass::Time : ValueClass::DateTime;
}

bool CKeyDef::Contains(std::string_view columnName) const {
  return std::ranges::find(columnNames, columnName) != columnNames.end();
}

void CDataTableSchema::AddKey(std::string_view tableName, std::vector<std::string> columnNames) {
  // This may leave a key with no columns, which FindKey still finds.
  std::erase(columnNames, "");
  keys.push_back({std::string(tableName), std::move(columnNames)});
}

const CKeyDef* CDataTableSchema::FindKey(std::string_view tableName) const {
  // The first key of a table wins. The pointer leads into `keys`, so adding a key can invalidate
  // it.
  const auto found = std::ranges::find(keys, tableName, &CKeyDef::name);
  return found != keys.end() ? &*found : nullptr;
}

CDataColumn& CDataTableSchema::AddColumn(CDataColumn column) {
  // Taken before the insertion, so the first column gets 1, whatever ordinal the caller had set.
  column.ordinal = static_cast<int>(columns.size()) + 1;
  for (std::string* text : {&column.name, &column.tableName, &column.sourceName}) {
    *text = std::string(Trim(*text));
  }
  return columns.emplace_back(std::move(column));
}

bool CDataTableSchema::ValidateSchema() const {
  if (name.empty() || columns.empty()) return false;
  std::set<std::string_view> names;
  for (const CDataColumn& column : columns) {
    if (!names.insert(column.name).second || !IsValidColumn(column, *this)) return false;
  }
  if (!std::ranges::all_of(keys, [this](const CKeyDef& key) { return IsBackedByColumns(key, *this); })) {
    return false;
  }
  // Only deleting and updating need a key, and only the first one is looked at; inserting passes
  // without.
  return !(canDelete || canUpdate) || (!keys.empty() && !keys.front().columnNames.empty());
}

}  // namespace zorvane
