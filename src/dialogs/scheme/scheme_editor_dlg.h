#pragma once

#include "dialogs/editor/editor_frame.h"
#include "dialogs/scheme/edited_scheme.h"

namespace zorvane {

// Edits a copy of one row of the scheme table. Each ball group's node has the page of its number sources.
class CSchemeEditorDlg final : public EditorFrame {
 public:
  CSchemeEditorDlg(const EditorContext& context, CDataRow row, std::string_view initialColumn);

 private:
  EditedPlan& Edited() override { return edited_; }
  void BuildTree() override;
  void ShowPage(ui::TreeItem node) override;

  EditedScheme edited_;
};

}  // namespace zorvane
