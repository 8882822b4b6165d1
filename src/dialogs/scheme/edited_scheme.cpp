/*
 * Opens a scheme row for editing by parsing its code into the model on construction, and makes the
 * row, of pick class Single, that a new scheme starts from.
 */
#include "dialogs/scheme/edited_scheme.h"

#include "model/texts/text_ids.h"

namespace zorvane {

EditedScheme::EditedScheme(const EditorContext& context, CDataRow row)
    : EditedPlan(context, *context.lottery.schemas.FindTable(table_key::kScheme), std::move(row)),
      code_(context.lottery, context.installedFunctions) {
  ParseSchemeCodeSection(code_, RowToParse(), scheme_);
}

std::optional<CDataRow> NewSchemeTemplate(const CTableSchema& table) {
  return NewPlanRow(table, texts::kNewSchemeName, texts::kNewSchemeDescription, PickClass::Single);
}

}  // namespace zorvane
