#pragma once

#include <vector>

#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/editor/editor_context.h"
#include "model/expression/expression.h"

namespace zorvane {

// Edits a copy of the source filters of a rule's step or of a scheme's number source.
class CSourceFilterListDlg final : public ui::Dialog {
 public:
  enum ControlId {
    kModifyButton = 1209,
    kDeleteButton = 1210,
    kAddButton = 1211,
    kUpButton = 1212,
    kDownButton = 1213,
  };

  // The filters call functions of `list`. What the context refers to must outlive the dialog.
  CSourceFilterListDlg(const EditorContext& context, FunctionListKind list,
                       std::vector<CExpressionNode> filters);

  // For the caller to take after OK.
  const std::vector<CExpressionNode>& Filters() const { return filters_; }

 private:
  void OnInitDialog() override;

  // Positions count from 1; 0 is none.
  void ShowFilters(int selected);
  void UpdateButtons();
  int Count() const { return static_cast<int>(filters_.size()); }

  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnMove(int distance);

  FilterLanguage language_;
  FunctionListKind list_;
  std::vector<CExpressionNode> filters_;
  DialogTree tree_;
};

}  // namespace zorvane
