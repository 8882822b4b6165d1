#include "dialogs/editor/rule_editor_dlg.h"

#include <algorithm>

#include "dialogs/editor/group_pick_count_dlg.h"
#include "dialogs/editor/rule_overview.h"
#include "dialogs/editor/simple_pages.h"
#include "dialogs/steps/pick_step_page.h"
#include "model/texts/text_ids.h"

namespace zorvane {
namespace {

using ui::TreeItem;

}  // namespace

CRuleEditorDlg::CRuleEditorDlg(const EditorContext& context, CDataRow row, std::string_view initialColumn)
    : EditorFrame(texts::kRuleEditorTitle, initialColumn), edited_(context, std::move(row)) {}

void CRuleEditorDlg::BuildTree() {
  AddSharedNode(NodeKind::Name);
  AddSharedNode(NodeKind::Description);
  AddNode(TreeItem::None, NodeKind::RuleType, texts::kTypeNode, plan_column::kClass);
  AddNode(TreeItem::None, NodeKind::StatisticsMode, texts::kStatisticsNode, plan_column::kOrderMode);
  AddSharedNode(NodeKind::Requirements);
  AddSharedNode(NodeKind::Filters);
  int position = 0;
  for (const CRuleBallGroup& group : edited_.Rule().ballGroups) AddGroupNodes(group, ++position);
  Tree().onRightClick = [this](TreeItem node, ui::Point screen) { OnTreeRightClick(node, screen); };
}

void CRuleEditorDlg::AddGroupNodes(const CRuleBallGroup& group, int position) {
  const TreeItem groupNode = AddBallGroupNode(group.groupName, {}, position);
  for (const CRuleGroupItem& item : group.items) {
    const TreeItem itemNode = AddNode(groupNode, NodeKind::GroupItem, ItemLabel(group, item), item.code);
    for (const CRulePickStage& stage : item.stages) {
      FillStageNode(AddNode(itemNode, NodeKind::Stage, texts::kStageNode), stage);
    }
    Tree().Expand(itemNode);
  }
  Tree().Expand(groupNode);
}

void CRuleEditorDlg::FillStageNode(TreeItem node, const CRulePickStage& stage) {
  Tree().RemoveChildren(node);
  for (std::size_t step = 0; step < stage.steps.size(); ++step)
    AddNode(node, NodeKind::Step, texts::kStepNode);
}

void CRuleEditorDlg::RelabelItems() {
  for (const TreeItem top : Tree().ChildrenOf(TreeItem::None)) {
    for (const TreeItem node : Tree().ChildrenOf(top)) {
      const RulePath path = PathOf(node);
      Tree().SetTextOf(node, ItemLabel(edited_.Group(path), edited_.Item(path)));
    }
  }
}

int CRuleEditorDlg::PositionOf(TreeItem node) const {
  const std::vector<TreeItem> siblings = Tree().ChildrenOf(Tree().ParentOf(node));
  return static_cast<int>(std::ranges::find(siblings, node) - siblings.begin()) + 1;
}

RulePath CRuleEditorDlg::PathOf(TreeItem node) const {
  RulePath path;
  for (; node != TreeItem::None; node = Tree().ParentOf(node)) {
    const NodeKind kind = GetNodeKind(node);
    if (kind == NodeKind::Step) path.step = PositionOf(node);
    if (kind == NodeKind::Stage) path.stage = PositionOf(node);
    if (kind == NodeKind::GroupItem) path.item = PositionOf(node);
    if (kind == NodeKind::BallGroup) path.group = Tree().DataOf<int>(node);
  }
  return path;
}

void CRuleEditorDlg::ShowPage(TreeItem node) {
  const RulePath path = PathOf(node);
  switch (GetNodeKind(node)) {
    case NodeKind::RuleType:
      return SeatPage(texts::kTypeTitle,
                      std::make_unique<CRuleTypePage>(edited_, [this] { RelabelItems(); }));
    case NodeKind::StatisticsMode:
      return SeatPage(texts::kStatisticsTitle, std::make_unique<CStatisticsModePage>(edited_));
    case NodeKind::BallGroup:
      return ShowOverview(GroupTitle(edited_.Group(path)), BuildGroupOverview(edited_.Group(path)));
    case NodeKind::GroupItem:
      return ShowOverview(ItemTitle(edited_.Group(path), edited_.Item(path)),
                          BuildItemOverview(edited_.Item(path)));
    case NodeKind::Stage:
      return ShowOverview(texts::kStageTitle, BuildStageOverview(edited_.Stage(path)));
    case NodeKind::Step:
      return SeatPage(texts::kStepTitle, std::make_unique<CPickStepPage>(edited_, path));
    default:
      return EditorFrame::ShowPage(node);
  }
}

void CRuleEditorDlg::OnTreeRightClick(TreeItem node, ui::Point screen) {
  ui::CPopupMenu menu;
  const auto offer = [&](int text, Command command) {
    menu.Append(CTextTable::GetText(text), [this, command, node] { Run(command, node); });
  };
  const NodeKind kind = GetNodeKind(node);
  const bool hasChildren = !Tree().ChildrenOf(node).empty();
  if (kind == NodeKind::Stage || kind == NodeKind::Step) {
    offer(texts::kAddStep, &CRuleEditorDlg::OnAddStep);
    if (kind == NodeKind::Step || hasChildren) offer(texts::kDeleteStep, &CRuleEditorDlg::OnDeleteStep);
  }
  if (kind == NodeKind::Stage) menu.AppendSeparator();
  if (kind == NodeKind::GroupItem || kind == NodeKind::Stage) {
    offer(texts::kAddStage, &CRuleEditorDlg::OnAddStage);
    if (kind == NodeKind::Stage || hasChildren) offer(texts::kDeleteStage, &CRuleEditorDlg::OnDeleteStage);
  }
  if (kind == NodeKind::GroupItem && edited_.Rule().pickClass == PickClass::Grouped) {
    menu.AppendSeparator();
    menu.Append(CTextTable::GetText(texts::kGroupPickCount), [this, node] { OnGroupPickCount(node); });
  }
  if (kind == NodeKind::Stage || kind == NodeKind::Step) {
    const bool hasPrevious = Tree().PreviousOf(node) != TreeItem::None;
    const bool hasNext = Tree().NextOf(node) != TreeItem::None;
    if (hasPrevious || hasNext) menu.AppendSeparator();
    if (hasPrevious) offer(texts::kRuleMoveUp, &CRuleEditorDlg::OnMoveUp);
    if (hasNext) offer(texts::kRuleMoveDown, &CRuleEditorDlg::OnMoveDown);
  }
  menu.Track(*this, screen);
}

// The page goes first: its typed code must reach its step before that step is moved or deleted.
void CRuleEditorDlg::Run(Command command, TreeItem node) {
  Tree().Select(TreeItem::None);
  Tree().Select((this->*command)(node));
}

TreeItem CRuleEditorDlg::OnAddStage(TreeItem node) {
  const TreeItem added = InsertNode(node, NodeKind::Stage, texts::kStageNode);
  edited_.InsertStage(PathOf(added));
  return added;
}

TreeItem CRuleEditorDlg::OnAddStep(TreeItem node) {
  const TreeItem added = InsertNode(node, NodeKind::Step, texts::kStepNode);
  edited_.InsertStep(PathOf(added));
  return added;
}

TreeItem CRuleEditorDlg::OnDeleteStage(TreeItem node) {
  if (GetNodeKind(node) == NodeKind::Stage) {
    edited_.RemoveStage(PathOf(node));
    return RemoveNode(node);
  }
  edited_.ClearStages(PathOf(node));
  Tree().RemoveChildren(node);
  RelabelItems();
  return node;
}

TreeItem CRuleEditorDlg::OnDeleteStep(TreeItem node) {
  if (GetNodeKind(node) == NodeKind::Step) {
    edited_.RemoveStep(PathOf(node));
    return RemoveNode(node);
  }
  edited_.ClearSteps(PathOf(node));
  Tree().RemoveChildren(node);
  return node;
}

void CRuleEditorDlg::OnGroupPickCount(TreeItem node) {
  const RulePath path = PathOf(node);
  const int before = edited_.Item(path).outputCount;
  CGroupPickCountDlg dialog(before, edited_.BallGroup(path).GetChooseBallCount());
  if (dialog.DoModal(this) != ui::kIdOk || dialog.Value() == before) return;
  edited_.SetOutputCount(path, dialog.Value());
  RelabelItems();
  ShowPage(node);
}

// Right after `at` when that is of the same kind, else as its last child.
TreeItem CRuleEditorDlg::InsertNode(TreeItem at, NodeKind kind, const ui::Caption& text) {
  if (GetNodeKind(at) != kind) return AddNode(at, kind, text);
  return Tree().Insert(Tree().ParentOf(at), at, text.Text(), ImageOf(kind));
}

// Answers the node that takes over the selection.
TreeItem CRuleEditorDlg::RemoveNode(TreeItem node) {
  TreeItem heir = Tree().NextOf(node);
  if (heir == TreeItem::None) heir = Tree().PreviousOf(node);
  if (heir == TreeItem::None) heir = Tree().ParentOf(node);
  Tree().Remove(node);
  return heir;
}

// The two nodes stay where they are and show each other's part; the selection follows the moved one.
TreeItem CRuleEditorDlg::Exchange(TreeItem node, TreeItem neighbour) {
  edited_.Swap(PathOf(node), PathOf(neighbour));
  if (GetNodeKind(node) == NodeKind::Stage) {
    const std::pair<TreeItem, bool> expansions[] = {{node, Tree().IsExpanded(neighbour)},
                                                    {neighbour, Tree().IsExpanded(node)}};
    for (const auto& [stageNode, expanded] : expansions) {
      FillStageNode(stageNode, edited_.Stage(PathOf(stageNode)));
      Tree().Expand(stageNode, expanded);
    }
  }
  return neighbour;
}

}  // namespace zorvane
