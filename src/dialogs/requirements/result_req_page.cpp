/*
 * Keeps three forms of the requirements in step: the plan's records, the text in the code box and
 * the rows of the tree. A button's edit changes the plan first, removes the node of a record that
 * left its place, then goes through OnRequirementsChanged, which writes the text from the plan and
 * ties the nodes to the records again. Typed code runs the other way, from the text through the
 * parser to the plan and the tree. Rows are built on pointers to the plan's records, so a change
 * to the records has to be followed by ShowRequirements.
 */
#include "dialogs/requirements/result_req_page.h"

#include "controls/tree/tree_images.h"
#include "dialogs/requirements/result_req_dialogs.h"
#include "expression/rule/requirement_code.h"
#include "model/texts/text_ids.h"

namespace zorvane {
namespace {

using ui::Kind;

// Sets are tied by position, counted from 1. A set's node that is already there keeps its expanded
// state, so the `false` passed to PutRow counts only for a new one.
void ShowRegionSets(CTreeListNode& groupNode, const CGroupRequirement& group) {
  int position = 0;
  for (const CRegionSetRequirement& set : group.regionSets) {
    auto row = MakeRow<CTreeListDistributionItem>(&set, kImageRegionSet, ui::kRed);
    CTreeListNode& node = DialogTree::PutRow(groupNode, ++position, std::move(row), /*expanded=*/false);
    // Region rows are appended, not put at a place, so without this a second pass would add them
    // again after the first ones.
    node.RemoveAllChildren();
    for (const CRegionRequirement& region : set.regions) {
      DialogTree::AppendRow(node, MakeRow<CTreeListPositionItem>(&region, kImageRegion));
    }
  }
}

}  // namespace

CResultReqPage::CResultReqPage(EditedPlan& edited)
    : CodePage(edited.Context(),
               {{0, Kind::GroupBox, {0, 0, 427, 330}},
                {0, Kind::GroupBox, {0, 337, 427, 31}},
                {kModifyButton, Kind::Button, {380, 78, 38, 14}, texts::kRequirementModify},
                {kDeleteButton, Kind::Button, {380, 104, 38, 14}, texts::kRequirementDelete},
                {kAddButton, Kind::Button, {380, 144, 38, 14}, texts::kRequirementAdd},
                {kCodeEdit, Kind::Edit, {3, 347, 369, 14}},
                {kViewEncodingButton, Kind::Button, {376, 347, 48, 14}, texts::kRuleViewEncoding}}),
      edited_(edited),
      plan_(edited.Plan()) {}

void CResultReqPage::OnInitDialog() {
  CodePage::OnInitDialog();
  tree_.Seat(*this, {3, 8, 369, 315});
  tree_.onSelect = [this] { UpdateButtons(); };
  OnClick(kAddButton, [this] { OnAdd(); });
  OnClick(kModifyButton, [this] { OnModify(); });
  OnClick(kDeleteButton, [this] { OnDelete(); });
  ShowRequirements({});
  ShowCode(edited_.GetColumn(plan_column::kRequirements));
}

// The nodes go before the parse, which replaces the records their rows point to. With none left,
// ShowRequirements makes them all anew, groups expanded and sets collapsed, and the first group is
// selected.
void CResultReqPage::ApplyCodeText(const std::string& code) {
  tree_.Root().RemoveAllChildren();
  edited_.SetColumn(plan_column::kRequirements, code);
  edited_.ParseColumn(plan_column::kRequirements);
  ShowRequirements({.group = 1});
}

void CResultReqPage::ShowRequirements(RequirementPath selected) {
  int position = 0;
  for (const CGroupRequirement& group : plan_.requirements) {
    auto row = MakeRow<CTreeListGroupItem>(&group, kImageBall, ui::kBlue);
    ShowRegionSets(DialogTree::PutRow(tree_.Root(), ++position, std::move(row), /*expanded=*/true), group);
  }
  // Selecting waits until the loop is done, because the node at this path may have been added just
  // now.
  tree_.Select(NodeAt(selected));
}

// The node of a deleted record must be gone by now. With groups A, B and C and B deleted, a tree
// of three nodes would tie C to B's node and leave the third with a stale row.
void CResultReqPage::OnRequirementsChanged(RequirementPath selected) {
  const std::string code = WriteResultRequirements(plan_);
  edited_.SetColumn(plan_column::kRequirements, code);
  ShowCode(code);
  ShowRequirements(selected);
}

void CResultReqPage::UpdateButtons() {
  const RequirementPath path = SelectedPath();
  // A region reports the path of its set, so comparing the nodes tells them apart: for a region
  // NodeAt gives the set's node, not the selected one, and both buttons are disabled.
  const bool onGroupOrSet = tree_.Selected() && tree_.Selected() == NodeAt(path);
  Item(kModifyButton).Enable(onGroupOrSet && path.set != 0);
  Item(kDeleteButton).Enable(onGroupOrSet);
}

CTreeListNode* CResultReqPage::NodeAt(RequirementPath path) const {
  CTreeListNode* group = tree_.Root().GetChild(path.group);
  return group && path.set != 0 ? group->GetChild(path.set) : group;
}

void CResultReqPage::RemoveNode(RequirementPath path) {
  const CTreeListNode* node = NodeAt(path);
  node->GetParent()->RemoveChild(node);
}

// Climbing shifts the positions up one level per step. For region 3 of set 2 in group 1, the path
// goes from {3, 0} to {2, 3} to {1, 2}, and the region's own position drops out.
RequirementPath CResultReqPage::SelectedPath() const {
  RequirementPath path;
  for (const CTreeListNode* node = tree_.Selected(); node && node->GetParent(); node = node->GetParent()) {
    path = {.group = node->GetPosition(), .set = path.group};
  }
  return path;
}

void CResultReqPage::OnAdd() {
  const int group = SelectedPath().group;
  CAddResultReqDlg dialog(edited_.Context().lottery.balls, plan_,
                          group != 0 ? plan_.requirements.at(group - 1).code : "",
                          std::bind_front(&CResultReqPage::Merge, this));
  dialog.DoModal(this);
}

void CResultReqPage::OnModify() {
  const RequirementPath path = SelectedPath();
  const CGroupRequirement& requirement = plan_.requirements.at(path.group - 1);
  // The dialog gets the lottery's ball group and its own copy of the set. Neither is a reference
  // into the plan, whose records Modify changes while the dialog is still open.
  CModifyResultReqDlg dialog(*edited_.Context().lottery.balls.FindGroupByCode(requirement.code),
                             requirement.regionSets.at(path.set - 1),
                             std::bind_front(&CResultReqPage::Modify, this));
  dialog.DoModal(this);
}

void CResultReqPage::OnDelete() {
  const RequirementPath path = SelectedPath();
  const RequirementPath next = DeleteRequirement(plan_, path);
  // A next path that names a set means the group still has one, so only the selected set's node
  // goes. Otherwise the whole group's node is removed.
  const bool groupStays = next.set != 0;
  RemoveNode(groupStays ? path : RequirementPath{.group = path.group});
  OnRequirementsChanged(next);
}

bool CResultReqPage::Merge(const CBallGroup& group, const CRegionSetRequirement& set, bool expanded) {
  const std::optional<RequirementPath> path = MergeRequirement(plan_, group, set);
  if (!path) return false;
  OnRequirementsChanged(*path);
  // This has to follow OnRequirementsChanged, since a newly added set has no node before it.
  NodeAt(*path)->SetExpanded(expanded);
  tree_.Refresh();
  return true;
}

// Reads the selection afresh on each call, as an earlier press may have moved the set. The
// expanded state is saved first, because the node holding it may be removed, and is then given to
// the node at the new place.
void CResultReqPage::Modify(const CRegionSetRequirement& set) {
  const RequirementPath from = SelectedPath();
  const bool expanded = NodeAt(from)->IsExpanded();
  const RequirementPath to = ApplyModification(plan_, from, set);
  if (to != from) RemoveNode(from);
  OnRequirementsChanged(to);
  NodeAt(to)->SetExpanded(expanded);
  tree_.Refresh();
}

}  // namespace zorvane
