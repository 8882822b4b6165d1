#include "dialogs/editor/edited_plan.h"

#include "foundation/esxml.h"

namespace zorvane {

EditedPlan::EditedPlan(EditorContext context, const CTableSchema& table, CDataRow row)
    : context_(std::move(context)), table_(table), row_(std::move(row)) {
  row_.values.resize(table_.Fields().size());
}

const std::string& EditedPlan::GetColumn(std::string_view column) const {
  return row_.GetValue(table_.PositionOfField(column));
}

void EditedPlan::SetColumn(std::string_view column, std::string_view text) {
  row_.SetValue(table_.PositionOfField(column), text);
}

std::string EditedPlan::WriteRecord() const {
  CEsXmlDocument document;
  EsXmlNode& record = document.AppendChild("record");
  for (const CFieldSchema& field : table_.Fields()) {
    if (!field.isKey) record.SetAttribute(field.name, GetColumn(field.name));
  }
  return document.WriteText();
}

}  // namespace zorvane
