#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "dialogs/editor/edited_plan.h"
#include "dialogs/editor/editor_page.h"
#include "ui/dialog.h"

namespace zorvane {

// What a node of an editor's tree stands for. Its image index is one less.
enum class NodeKind {
  None = 0,
  Name,
  Description,
  RuleType,
  StatisticsMode,
  Requirements,
  BallGroup,
  GroupItem,
  Stage,
  Step,
  Filters,
};

// What the editors of rules and schemes share: the tree of parts on the left, one page or overview on the
// right, and the nodes for name, description, result requirements and filters. Run it with DoModal; only
// its buttons and its close box end it.
class EditorFrame : public ui::Dialog {
 public:
  enum ControlId { kOverview = 1043, kTree = 1044, kTitle = 1047 };

  // The edited row as EditedPlan::WriteRecord gives it; empty unless the user pressed OK.
  const std::string& Result() const { return result_; }

 protected:
  // The editor opens on the node that was added for `initialColumn`, or else on the first.
  EditorFrame(ui::Caption title, std::string_view initialColumn);

  virtual EditedPlan& Edited() = 0;
  virtual void BuildTree() = 0;
  // Fills the right side, which is empty by then. An override passes on the kinds that are not its own.
  virtual void ShowPage(ui::TreeItem node);

  ui::TreeView& Tree() const { return Item<ui::TreeView>(kTree); }
  NodeKind GetNodeKind(ui::TreeItem node) const { return NodeKind{Tree().ImageOf(node) + 1}; }
  static int ImageOf(NodeKind kind) { return static_cast<int>(kind) - 1; }

  // Appends a node; `column` is the one that it edits, if any.
  ui::TreeItem AddNode(ui::TreeItem parent, NodeKind kind, const ui::Caption& text,
                       std::string_view column = {}, std::any data = {});
  // Appends one of the four shared nodes to the root.
  void AddSharedNode(NodeKind kind);
  ui::TreeItem AddBallGroupNode(std::string_view groupName, std::string_view column, std::any data);

  void SeatPage(const ui::Caption& title, std::unique_ptr<EditorPage> page);
  void ShowOverview(const ui::Caption& title, std::string_view text);

  void OnInitDialog() override;
  void OnSize(ui::Size client) override;
  void OnOK() override;
  void OnDialogKey(ui::Key) override {}

 private:
  void OnTreeSelChanged(ui::TreeItem node);
  void SavePage();
  // Whether the user wants the row stored although a pick run could not use it.
  bool AcceptFault(const CodeError& fault);

  std::string initialColumn_;
  ui::TreeItem initialNode_ = ui::TreeItem::None;
  std::map<std::string, ui::TreeItem, std::less<>> columnNodes_;
  std::unique_ptr<EditorPage> page_;
  std::string result_;
};

}  // namespace zorvane
