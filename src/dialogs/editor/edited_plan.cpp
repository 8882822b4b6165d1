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

std::optional<CDataRow> NewPlanRow(const CTableSchema& table, int nameText, int descriptionText,
                                   PickClass pickClass) {
  const std::pair<std::string_view, std::string> cells[] = {
      {plan_column::kName, CTextTable::GetText(nameText)},
      {plan_column::kDescription, CTextTable::GetText(descriptionText)},
      {plan_column::kClass, std::to_string(static_cast<int>(pickClass))},
      {plan_column::kOrderMode, "#1*1"},
      {plan_column::kRequirements, ""}};
  CDataRow row{std::vector<std::string>(table.Fields().size())};
  for (const auto& [column, text] : cells) {
    if (!row.SetValue(table.PositionOfField(column), text)) return std::nullopt;
  }
  return row;
}

}  // namespace zorvane
