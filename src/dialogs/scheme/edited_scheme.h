#pragma once

#include <optional>

#include "dialogs/editor/edited_plan.h"
#include "expression/scheme/scheme_code.h"

namespace zorvane {

// The scheme editor's row and model. The source settings of a group stay at their address.
class EditedScheme final : public EditedPlan {
 public:
  EditedScheme(const EditorContext& context, CDataRow row);

  PickPlan& Plan() override { return scheme_; }
  void ParseColumn(std::string_view column) override {
    ParseSchemeCodeSection(code_, RowToParse(), scheme_, column);
  }

  CNumberSourceSettings& SourcesOf(const CBallGroup& group) {
    return *scheme_.FindSourceSettings(group.GetCode());
  }

 private:
  SchemeCodeContext code_;
  CScheme scheme_;
};

// The row that a new scheme starts from; none when the table lacks one of the columns to fill.
std::optional<CDataRow> NewSchemeTemplate(const CTableSchema& table);

}  // namespace zorvane
