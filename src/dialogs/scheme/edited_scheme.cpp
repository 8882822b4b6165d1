#include "dialogs/scheme/edited_scheme.h"

namespace zorvane {
namespace {

enum TextId { kTextNewSchemeName = 10020218, kTextNewSchemeDescription = 10020219 };

}  // namespace

EditedScheme::EditedScheme(const EditorContext& context, CDataRow row)
    : EditedPlan(context, *context.lottery.schemas.FindTable(table_key::kScheme), std::move(row)),
      code_(context.lottery, context.installedFunctions) {
  ParseSchemeCodeSection(code_, RowToParse(), scheme_);
}

std::optional<CDataRow> NewSchemeTemplate(const CTableSchema& table) {
  return NewPlanRow(table, kTextNewSchemeName, kTextNewSchemeDescription, PickClass::Single);
}

}  // namespace zorvane
