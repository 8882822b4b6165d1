#pragma once

#include <string_view>

#include "dialogs/editor/edited_rule.h"
#include "dialogs/editor/editor_frame.h"
#include "ui/menu.h"

namespace zorvane {

// Edits a copy of one row of the rule table. Below each ball group the tree mirrors the rule's items, stages
// and steps, so a node's place in the tree is its path in the rule.
class CRuleEditorDlg final : public EditorFrame {
 public:
  CRuleEditorDlg(const EditorContext& context, CDataRow row, std::string_view initialColumn);

 private:
  EditedPlan& Edited() override { return edited_; }
  void BuildTree() override;
  void ShowPage(ui::TreeItem node) override;

  void AddGroupNodes(const CRuleBallGroup& group, int position);
  void FillStageNode(ui::TreeItem node, const CRulePickStage& stage);
  void RelabelItems();
  RulePath PathOf(ui::TreeItem node) const;
  int PositionOf(ui::TreeItem node) const;

  void OnTreeRightClick(ui::TreeItem node, ui::Point screen);
  // Changes the rule and the tree at a node, and answers the node to show afterwards.
  using Command = ui::TreeItem (CRuleEditorDlg::*)(ui::TreeItem node);
  void Run(Command command, ui::TreeItem node);

  // The node is a stage or step, or else the parent of such nodes.
  ui::TreeItem OnAddStage(ui::TreeItem node);
  ui::TreeItem OnAddStep(ui::TreeItem node);
  ui::TreeItem OnDeleteStage(ui::TreeItem node);
  ui::TreeItem OnDeleteStep(ui::TreeItem node);
  ui::TreeItem OnMoveUp(ui::TreeItem node) { return Exchange(node, Tree().PreviousOf(node)); }
  ui::TreeItem OnMoveDown(ui::TreeItem node) { return Exchange(node, Tree().NextOf(node)); }
  void OnGroupPickCount(ui::TreeItem node);

  ui::TreeItem InsertNode(ui::TreeItem at, NodeKind kind, const ui::Caption& text);
  ui::TreeItem RemoveNode(ui::TreeItem node);
  ui::TreeItem Exchange(ui::TreeItem node, ui::TreeItem neighbour);

  EditedRule edited_;
};

}  // namespace zorvane
