/*
 * Lays out the scheme editor's tree, with a node for each ball group between the shared ones, and
 * seats a number source page when such a node is shown. Other nodes are left to the base frame.
 */
#include "dialogs/scheme/scheme_editor_dlg.h"

#include "dialogs/scheme/number_source_page.h"
#include "model/texts/text_ids.h"

namespace zorvane {

CSchemeEditorDlg::CSchemeEditorDlg(const EditorContext& context, CDataRow row, std::string_view initialColumn)
    : EditorFrame(texts::kSchemeEditorTitle, initialColumn), edited_(context, std::move(row)) {}

void CSchemeEditorDlg::BuildTree() {
  AddSharedNode(NodeKind::Name);
  AddSharedNode(NodeKind::Description);
  AddSharedNode(NodeKind::Requirements);
  for (const auto& group : edited_.Context().lottery.balls.Groups()) {
    // The group's pointer stored with the node is what ShowPage reads back to build the page.
    AddBallGroupNode(group->GetName(), group->GetColumnName(0), group.get());
  }
  AddSharedNode(NodeKind::Filters);
}

void CSchemeEditorDlg::ShowPage(ui::TreeItem node) {
  if (GetNodeKind(node) != NodeKind::BallGroup) return EditorFrame::ShowPage(node);
  const CBallGroup& group = *Tree().DataOf<CBallGroup*>(node);
  SeatPage(CTextTable::GetText(texts::kSourcesTitle) + group.GetName() + '(' + group.GetCode() + "):",
           std::make_unique<CNumberSourcePage>(edited_, group));
}

}  // namespace zorvane
