#include "datawindow/grid/grid_column.h"

#include <algorithm>

#include "platform/gbk.h"

namespace zorvane {
namespace {

constexpr int kLookupKeyWidth = 16;
constexpr int kLookupTextColumn = 2;

}  // namespace

CGridColumn::CGridColumn(const CFieldSchema& field, std::string_view sqlTable)
    : CDataColumn(field.ToDataColumn(sqlTable)), width(field.width), displayAttr(field.displayAttr) {}

int CGridColumn::ShownWidth() const { return visible ? std::max(width, kMinWidth) : 0; }

std::optional<std::string> CGridColumn::LookUp(std::string_view value) const {
  if (!lookup || lookup->table.Columns().empty()) return std::nullopt;
  const CDataTableColumn& first = lookup->table.Columns().front();
  if (!first.isKey || first.keyWidth < std::ssize(value)) return std::nullopt;
  return lookup->table.GetCellByKeyIndex(KeyPart(value, ValueClass::Text, first.keyWidth), kLookupTextColumn);
}

std::unique_ptr<CDataSet> MakeLookup(std::string_view valueList, RowSource* source) {
  CTableSchema pairs("", "");
  pairs.AddField({.name = "01",
                  .length = kLookupKeyWidth,
                  .isKey = true,
                  .keyLength = kLookupKeyWidth,
                  .visible = true,
                  .title = std::string("值代码"_gbk)});
  pairs.AddField({.name = "02", .visible = true, .title = std::string("值标题"_gbk)});
  DataTableOptions options;
  options.source = source;
  auto lookup = std::make_unique<CDataSet>(options);
  lookup->Describe(pairs, valueList);
  return lookup;
}

}  // namespace zorvane
