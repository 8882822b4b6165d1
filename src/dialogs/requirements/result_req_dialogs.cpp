/*
 * Edits the region sets that a pick result must satisfy, with a form shared by adding and
 * modifying. The form holds a working copy of one set; its tree rows point straight into that
 * copy, so the rows have to be renewed whenever the copy or its list of regions changes. A
 * selection in the tree fills the count field and the number picker, and their changes go back
 * into the selected region. The submit button hands a complete copy to the derived dialog, which
 * passes it to its callback. The adding dialog fills the lists from the plan and starts a fresh
 * copy after each success.
 */
#include "dialogs/requirements/result_req_dialogs.h"

#include <algorithm>

#include "controls/tree/ball_rows.h"
#include "controls/tree/tree_images.h"
#include "dialogs/choosers/model_lists.h"
#include "dialogs/requirements/requirement_edits.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

using ui::Kind;

}  // namespace

ResultReqDialog::ResultReqDialog(int titleId, int submitTextId)
    : Dialog({.width = 469,
              .height = 301,
              .title = titleId,
              .controls = {
                  {0, Kind::Label, {7, 2, 200, 10}, texts::kRequirementGroupLabel},
                  {kGroupList, Kind::DropList, {7, 14, 200, 120}},
                  {0, Kind::Label, {232, 2, 230, 10}, texts::kRequirementRegionSetLabel},
                  {kRegionSetList, Kind::DropList, {232, 14, 230, 120}},
                  {kAddRegionButton, Kind::Button, {7, 226, 50, 14}, texts::kRequirementAddRegion},
                  {kDeleteRegionButton, Kind::Button, {64, 226, 50, 14}, texts::kRequirementDeleteRegion},
                  {0, Kind::Label, {126, 229, 151, 10}, texts::kRequirementCountLabel, ui::kRightAligned},
                  {kCountEdit, Kind::Edit, {279, 228, 28, 12}, {}, ui::kDigitsOnly},
                  {kSubmitButton, Kind::Button, {144, 280, 100, 14}, submitTextId},
                  {ui::kIdCancel, Kind::Button, {258, 280, 100, 14}, texts::kRequirementClose}}}) {}

void ResultReqDialog::OnInitDialog() {
  tree_.Seat(*this, {7, 32, 455, 152});
  tree_.onSelect = [this] { ShowNodeNumbers(); };
  picker_.Create(*this, {.chosen = {7, 187, 455, 32},
                         .available = {7, 244, 455, 32},
                         .add = {317, 224, 18, 18},
                         .remove = {344, 224, 18, 18}});
  picker_.onChange = [this] { OnNumbersMoved(); };
  Item(kCountEdit).onKillFocus = [this] { OnCountEntered(); };
  OnClick(kAddRegionButton, [this] { OnAddRegion(); });
  OnClick(kDeleteRegionButton, [this] { OnDeleteRegion(); });
  OnClick(kSubmitButton, [this] { OnSubmit(); });
  // Brings the fields and buttons into their state for no selection, before a derived dialog sets
  // a working copy.
  ShowNodeNumbers();
}

// Enter in the count field stores the count and goes no further, so it does not also press a
// button. Elsewhere the key is left to the normal handling.
bool ResultReqDialog::OnPreviewKey(const ui::KeyEvent& event) {
  if (event.key != ui::Key::Enter || !Item(kCountEdit).HasFocus()) return false;
  OnCountEntered();
  return true;
}

// The old rows go before working_ is replaced, because they point into it. The address of the
// group is kept, so the group must outlive its use here.
void ResultReqDialog::SetWorkingCopy(const CBallGroup& group, CRegionSetRequirement set) {
  CTreeListRoot& root = tree_.Root();
  root.RemoveAllChildren();
  group_ = &group;
  working_ = std::move(set);
  root.SetItem(MakeRow<CTreeListHiddenGroupItem>(group_));
  auto& node = DialogTree::AppendRow(
      root, MakeRow<CTreeListDistributionEditItem>(&working_, kImageRegionSet, ui::kRed));
  node.SetAutoIndent(false);
  node.GetItem()->SetIndent(0);
  // Selects the first region, or the set row when there are no regions.
  ShowRegions(std::min(1, RegionCount()));
}

// A row with numbers lies below its region's row, so this climbs until the parent is the set row.
// With the set row or nothing selected it runs past the root and gives null.
CTreeListNode* ResultReqDialog::SelectedRegionNode() const {
  CTreeListNode* node = tree_.Selected();
  while (node && node->GetParent() != SetNode()) node = node->GetParent();
  return node;
}

CRegionRequirement* ResultReqDialog::SelectedRegion() const {
  return tree_.Selected() ? tree_.Selected()->GetItemData<CRegionRequirement>() : nullptr;
}

// Puts every row in anew, because adding or erasing a region can move the vector's elements and
// leave old rows with stale pointers. Rows beyond the number of regions are not removed here, so a
// caller that deletes has to drop them first. The selection counts from 1, and 0 stands for the
// set row.
void ResultReqDialog::ShowRegions(int selected) {
  int position = 0;
  for (CRegionRequirement& region : working_.regions) {
    auto row = MakeRow<CTreeListPositionEditItem>(&region, kImageRegion);
    CTreeListNode& node = DialogTree::PutRow(*SetNode(), ++position, std::move(row), /*expanded=*/false);
    DialogTree::PutRow(node, 1, MakeRow<CTreeListBallsItem>(&region), /*expanded=*/true);
  }
  tree_.Select(selected != 0 ? SetNode()->GetChild(selected) : SetNode());
}

void ResultReqDialog::ShowNodeNumbers() {
  const CRegionRequirement* region = SelectedRegion();
  SetItemText(kCountEdit, region ? std::to_string(region->requiredCount) : "");
  Item(kCountEdit).Enable(region != nullptr);
  if (region) {
    picker_.FillBalls(*group_, region->balls);
  } else {
    picker_.Clear();
  }
  // The regions of a set from the lottery kind are fixed: only their counts can change, while a
  // custom set also allows other numbers and regions.
  picker_.EnableButtons(region && IsCustom());
  Item(kAddRegionButton).Enable(IsCustom());
  Item(kDeleteRegionButton).Enable(IsCustom());
  Item(kSubmitButton).Enable(RegionCount() > 0);
}

void ResultReqDialog::OnAddRegion() {
  // A group with ten balls takes at most ten regions.
  if (RegionCount() >= group_->GetBallCount()) return;
  working_.regions.emplace_back();
  ShowRegions(RegionCount());
}

void ResultReqDialog::OnDeleteRegion() {
  const CTreeListNode* node = SelectedRegionNode();
  // Read before the row is removed. Deleting region 3 of 3 then selects region 2; without a
  // selected region all of them go, and position 0 selects the set row.
  const int position = node ? node->GetPosition() : 0;
  if (node) {
    SetNode()->RemoveChild(node);
    working_.regions.erase(working_.regions.begin() + (position - 1));
  } else {
    SetNode()->RemoveAllChildren();
    working_.regions.clear();
  }
  ShowRegions(std::min(position, RegionCount()));
}

void ResultReqDialog::OnNumbersMoved() {
  // There is a selected region here, as the picker's buttons are enabled only with one.
  SelectedRegion()->balls = picker_.Chosen();
  tree_.Remeasure();
}

void ResultReqDialog::OnCountEntered() {
  CRegionRequirement* region = SelectedRegion();
  if (!region) return;
  auto& edit = Item<ui::Edit>(kCountEdit);
  const int count = ToInt(edit.Text());
  // A negative result means no usable count: the region keeps its old one, and the text is
  // selected for retyping.
  if (count < 0) return edit.SelectAll();
  // Shows the number in its plain form, so 007 becomes 7, and leaves the field alone when it
  // already reads so.
  if (const std::string plain = std::to_string(count); edit.Text() != plain) edit.SetText(plain);
  // Both counts are set together, so nothing counts as fulfilled yet.
  region->requiredCount = region->remainingCount = count;
  tree_.Remeasure();
}

void ResultReqDialog::OnSubmit() {
  // The button needs only one region to be enabled, so a region without numbers is caught here and
  // nothing is submitted.
  if (IsComplete(working_)) Submit(*group_, working_, SetNode()->IsExpanded());
}

CAddResultReqDlg::CAddResultReqDlg(const CLotteryBall& balls, const PickPlan& plan, std::string groupCode,
                                   Merger merge)
    : ResultReqDialog(texts::kAddRequirementTitle, texts::kRequirementAddButton),
      balls_(balls),
      plan_(plan),
      groupCode_(std::move(groupCode)),
      merge_(std::move(merge)) {}

void CAddResultReqDlg::OnInitDialog() {
  // The base comes first, since FillGroups ends in SetWorkingCopy, which needs the tree and the
  // picker in place.
  ResultReqDialog::OnInitDialog();
  List(kGroupList).onSelect = [this] { OnGroupChanged(); };
  List(kRegionSetList).onSelect = [this] { BuildWorkingCopy(); };
  FillGroups();
}

void CAddResultReqDlg::FillGroups() {
  const CBallGroup* first = balls_.FindGroupByCode(groupCode_);
  AddLines(List(kGroupList), balls_.Groups());
  // Positions in the model count from 1 and list lines from 0. A group code that is not found
  // selects the first line.
  List(kGroupList).Select(first ? balls_.Groups().PositionOfId(first->GetId()) - 1 : 0);
  OnGroupChanged();
}

void CAddResultReqDlg::OnGroupChanged() {
  const auto* group = ChosenItem<CBallGroup>(*this, kGroupList);
  if (!group) return;
  const CGroupRequirement* required = plan_.FindRequirement(group->GetCode());
  ui::DropList& sets = List(kRegionSetList);
  sets.Clear();
  // The custom line is at index 0 and is there for every group. Sets that the plan already
  // requires are left out after it, so index 1 is the first set still free.
  sets.Add(CTextTable::GetText(texts::kRequirementCustom));
  for (const auto& set : group->RegionSets()) {
    if (!required || !ElementWithCode(required->regionSets, set->GetCode())) AddLine(sets, *set);
  }
  sets.Select(sets.Count() > 1 ? 1 : 0);
  BuildWorkingCopy();
}

void CAddResultReqDlg::BuildWorkingCopy() {
  // The custom line has no set behind it, which gives null and so an empty working copy.
  const auto* set = ChosenItem<CBallRegions>(*this, kRegionSetList);
  SetWorkingCopy(*ChosenItem<CBallGroup>(*this, kGroupList),
                 set ? NewRequirement(*set) : CRegionSetRequirement());
}

void CAddResultReqDlg::Submit(const CBallGroup& group, const CRegionSetRequirement& set, bool expanded) {
  // After a refusal the working copy stays, so the user's entries are not lost.
  if (!merge_(group, set, expanded)) return;
  // A set of the lottery kind can be required only once, so it leaves the list.
  if (!set.code.empty()) return OnGroupChanged();
  // The list still stands on the custom line, so this clears the form for another custom set.
  BuildWorkingCopy();
}

CModifyResultReqDlg::CModifyResultReqDlg(const CBallGroup& group, CRegionSetRequirement set, Applier apply)
    : ResultReqDialog(texts::kModifyRequirementTitle, texts::kRequirementModifyButton),
      ballGroup_(group),
      original_(std::move(set)),
      apply_(std::move(apply)) {}

void CModifyResultReqDlg::OnInitDialog() {
  ResultReqDialog::OnInitDialog();
  const CBallRegions* set = ballGroup_.FindRegionSetByCode(original_.code);
  // Each list gets a single line, so neither the group nor the set can be changed here.
  List(kGroupList).Select(List(kGroupList).Add(ballGroup_.GetName()));
  List(kRegionSetList)
      .Select(
          List(kRegionSetList).Add(set ? set->GetName() : CTextTable::GetText(texts::kRequirementCustom)));
  const auto belongs = [set](const CRegionRequirement& region) { return set->FindRegionByCode(region.code); };
  // The test for null comes first because belongs dereferences the set. If a region is no longer
  // in its set, no working copy is made and the submit button stays disabled.
  if (!set || std::ranges::all_of(original_.regions, belongs)) SetWorkingCopy(ballGroup_, original_);
}

}  // namespace zorvane
