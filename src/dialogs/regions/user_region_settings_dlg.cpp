/*
 * Runs the window in which the user edits region sets of their own, on a private copy of the ball
 * groups. A right click on a row starts an edit: BeginEdit takes copies of the group's user sets
 * and of the tree's folds, and the menu offers the commands that suit the row. A command changes
 * those copies, and Apply puts them into the group, rebuilds the tree and selects a row. Import
 * changes the ball groups directly and rebuilds the tree in the same way. OK warns of sets and
 * regions without numbers, then prunes them.
 */
#include "dialogs/regions/user_region_settings_dlg.h"

#include <fmt/printf.h>

#include "controls/tree/ball_rows.h"
#include "dialogs/choosers/region_tree.h"
#include "dialogs/regions/region_editors.h"
#include "exchange/files/region_file.h"
#include "model/environment/core_environment.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using Dlg = CUserRegionSettingsDlg;
using ui::Kind;

ui::DialogLayout Layout() {
  return {.width = 369,
          .height = 321,
          .title = texts::kUserRegionsTitle,
          .controls = {{Dlg::kImportButton, Kind::Button, {46, 300, 50, 14}, texts::kUserRegionsImport},
                       {Dlg::kExportButton, Kind::Button, {118, 300, 50, 14}, texts::kUserRegionsExport},
                       {ui::kIdOk, Kind::Button, {208, 300, 50, 14}, texts::kOk, ui::kDefaultButton},
                       {ui::kIdCancel, Kind::Button, {280, 300, 50, 14}, texts::kCancel}}};
}

// The child at that position, else the last one; the parent itself for position 0 and without children.
CTreeListNode& NearestChild(CTreeListNode& parent, int position) {
  // With position 3 and two children left, the second child is taken. This keeps a selection near
  // a row that was deleted at the end.
  CTreeListNode* child = parent.GetChild(std::min(position, parent.GetChildCount()));
  return child ? *child : parent;
}

// The user's sets that 确定 leaves out for want of a region with numbers, and the regions without numbers
// of the others, one a line.
std::string UnkeptRegions(const CLotteryBall& balls) {
  const auto label = [](const RegionLabel& label) { return label.name.empty() ? label.code : label.name; };
  std::vector<std::string> lines;
  for (const auto& group : balls.Groups()) {
    for (const UserRegionSet& set : UserSetsOf(*group)) {
      std::vector<std::string> bare;
      for (const UserRegion& region : set.regions) {
        if (region.numbers.empty()) bare.push_back(label(region.label));
      }
      const std::string setName = CTextTable::GetText(texts::kTreeRegionSet) + " " + label(set.label);
      // This also holds for a set without regions, as 0 equals 0. Such a set gets one line of its
      // own; a set with one bare region out of three gets a line for that region only.
      if (bare.size() == set.regions.size()) {
        lines.push_back(setName);
        continue;
      }
      for (const std::string& region : bare)
        lines.push_back(setName + " - " + CTextTable::GetText(texts::kTreeRegion) + " " + region);
    }
  }
  return Join(lines, "\n");
}

CTreeListNode* FindSetRow(const CTreeListNode& root, const CBallRegions* set) {
  for (const auto& groupRow : root.Children()) {
    for (const auto& setRow : groupRow->Children()) {
      if (ItemOfRow(*setRow) == set) return setRow.get();
    }
  }
  return nullptr;
}

}  // namespace

CUserRegionSettingsDlg::CUserRegionSettingsDlg(CCoreEnvironment& environment)
    : Dialog(Layout()), definition_(environment.Context().definition) {
  environment.BuildLotteryObjects(&lottery_);
  // Empty folds open the root and leave the rows below as FillRegionTree made them.
  BuildTree({});
}

void CUserRegionSettingsDlg::OnInitDialog() {
  tree_.Seat(*this, {6, 8, 356, 286});
  // The tree has the keys, so that Enter is the default button's and not the first button's.
  tree_.SetFocus();
  OnClick(kImportButton, [this] { OnImport(); });
  OnClick(kExportButton, [this] { OnExport(); });
}

void CUserRegionSettingsDlg::OnOK() {
  // Going back leaves both the tree and the ball groups untouched, so the user can still add the
  // numbers.
  if (const std::string unkept = UnkeptRegions(lottery_);
      !unkept.empty() &&
      ui::AskToGoBack(this, fmt::sprintf(CTextTable::GetText(texts::kUnkeptRegionsQuestion), unkept))) {
    return;
  }
  // The rows point at sets and regions in lottery_, so they have to go before pruning can remove
  // those objects.
  tree_.Root().RemoveAllChildren();
  PruneUserSets(lottery_);
  EndDialog(ui::kIdOk);
}

ui::LResult CUserRegionSettingsDlg::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  // For a right click lParam carries the address of the row, and it is tested for null before it
  // is used.
  if (message == kControlMessage && ControlNotice::From(wParam).event == ControlEvent::RightClick && lParam) {
    OnTreeNotify(*reinterpret_cast<CTreeListNode*>(lParam));
  }
  return 0;
}

void CUserRegionSettingsDlg::BuildTree(const TreeFolds& folds) {
  FillRegionTree(tree_.Root(), lottery_);
  folds.ApplyTo(tree_.Root());
}

// The row must be that of a group, a set or a region. For the second region in the fifth set of
// the first group, with four built-in sets, the positions are 1, 5 and 2, and SetIndex() is 0.
Dlg::Edit CUserRegionSettingsDlg::BeginEdit(CTreeListNode& row) {
  const bool isRegion = row.GetItemData<const CBallRegion>() != nullptr;
  CTreeListNode& setRow = isRegion ? *row.GetParent() : row;
  const bool inSet = setRow.GetItemData<const CBallRegions>() != nullptr;
  const int groupPosition = (inSet ? *setRow.GetParent() : row).GetPosition();
  CBallGroup& group = *lottery_.GetGroupAt(groupPosition);
  std::vector<UserRegionSet> sets = UserSetsOf(group);
  // The position arithmetic relies on the built-in sets standing before the user's: six sets with
  // two of the user's give 4.
  const int builtInCount = group.GetRegionSetCount() - static_cast<int>(sets.size());
  return {.row = row,
          .group = group,
          .sets = std::move(sets),
          .folds = TreeFolds::Of(tree_.Root()),
          .builtInCount = builtInCount,
          .groupPosition = groupPosition,
          .setPosition = inSet ? setRow.GetPosition() : 0,
          .regionPosition = isRegion ? row.GetPosition() : 0};
}

// The group is changed first because the tree is built from it. After that edit.row and pointers
// to the former sets must not be used, so a command calls this last.
void CUserRegionSettingsDlg::Apply(const Edit& edit) {
  ReplaceUserSets(edit.group, edit.sets);
  BuildTree(edit.folds);
  CTreeListNode& groupRow = *tree_.Root().GetChild(edit.groupPosition);
  // Position 0 keeps the parent, so a group or set row can be selected as well. When the last set
  // of a group is gone, the group row is selected.
  tree_.Select(&NearestChild(NearestChild(groupRow, edit.setPosition), edit.regionPosition));
}

// A user's set and its regions get their full menus. A group row and the last built-in set offer
// only a new set, since user sets can start right after that one. Other built-in sets, and regions
// in built-in sets, get no commands.
void CUserRegionSettingsDlg::OnTreeNotify(CTreeListNode& row) {
  if (dynamic_cast<const BallRow*>(row.GetItem())) return;
  Edit edit = BeginEdit(row);
  ui::CPopupMenu menu;
  if (edit.regionPosition > 0) {
    if (edit.Set()->IsUserDefined()) OfferRegionCommands(menu, edit);
  } else if (edit.setPosition > edit.builtInCount) {
    OfferSetCommands(menu, edit);
  } else if (edit.setPosition == 0 || edit.setPosition == edit.builtInCount) {
    Offer(menu, edit, texts::kAddRegionSet, &Dlg::OnAddRegionSet);
  }
  menu.Track(*this, tree_.ToScreen(tree_.PointerPosition()));
}

void CUserRegionSettingsDlg::Offer(ui::CPopupMenu& menu, Edit& edit, int textId, Command command) {
  // The handler keeps a reference to the edit, which is a local of OnTreeNotify, so the command
  // has to run before that function returns.
  menu.Append(CTextTable::GetText(textId), [this, &edit, command] { (this->*command)(edit); });
}

void CUserRegionSettingsDlg::OfferSetCommands(ui::CPopupMenu& menu, Edit& edit) {
  Offer(menu, edit, texts::kAddRegion, &Dlg::OnAddRegion);
  // On a set row this command clears the whole set, so it is left out when there are no regions.
  if (!edit.Regions().empty()) Offer(menu, edit, texts::kDeleteRegion, &Dlg::OnDeleteRegion);
  menu.AppendSeparator();
  Offer(menu, edit, texts::kAddRegionSet, &Dlg::OnAddRegionSet);
  Offer(menu, edit, texts::kDeleteRegionSet, &Dlg::OnDeleteRegionSet);
  Offer(menu, edit, texts::kModifyRegionSet, &Dlg::OnModifyRegionSet);
  // Index and count cover the user's sets alone, so the first of them cannot move up among the
  // built-in ones.
  OfferMoves(menu, edit, edit.SetIndex(), static_cast<int>(edit.sets.size()));
}

void CUserRegionSettingsDlg::OfferRegionCommands(ui::CPopupMenu& menu, Edit& edit) {
  Offer(menu, edit, texts::kAddRegion, &Dlg::OnAddRegion);
  Offer(menu, edit, texts::kDeleteRegion, &Dlg::OnDeleteRegion);
  Offer(menu, edit, texts::kModifyRegion, &Dlg::OnModifyRegion);
  OfferMoves(menu, edit, edit.regionPosition - 1, edit.Set()->GetRegionCount());
}

// The index counts from 0. The first of three gets only the move down, the middle one both, and a
// single item neither, nor a separator.
void CUserRegionSettingsDlg::OfferMoves(ui::CPopupMenu& menu, Edit& edit, int index, int count) {
  if (count > 1) menu.AppendSeparator();
  if (index > 0) Offer(menu, edit, texts::kUserRegionsMoveUp, &Dlg::OnMoveUp);
  if (index < count - 1) Offer(menu, edit, texts::kUserRegionsMoveDown, &Dlg::OnMoveDown);
}

void CUserRegionSettingsDlg::OnAddRegionSet(Edit& edit) {
  CEditRegionSetDlg editor(edit.group, nullptr);
  if (editor.DoModal(this) != ui::kIdOk) return;
  // The new set goes behind the clicked one, or to the end from a group row. With four built-in
  // sets and two of the user's, the group row gives position 7 and index 2, and the last built-in
  // set gives position 5 and index 0. The position has to be set before SetIndex() is read for the
  // insertion.
  edit.setPosition = (edit.setPosition > 0 ? edit.setPosition : edit.group.GetRegionSetCount()) + 1;
  edit.sets.insert(edit.sets.begin() + edit.SetIndex(), {editor.Label()});
  Apply(edit);
}

// The position stays as it was, so Apply selects the set that moved up into the gap, or the last
// one left.
void CUserRegionSettingsDlg::OnDeleteRegionSet(Edit& edit) {
  edit.sets.erase(edit.sets.begin() + edit.SetIndex());
  Apply(edit);
}

void CUserRegionSettingsDlg::OnModifyRegionSet(Edit& edit) {
  CEditRegionSetDlg editor(edit.group, edit.Set());
  if (editor.DoModal(this) != ui::kIdOk) return;
  edit.sets[edit.SetIndex()].label = editor.Label();
  // Folds are matched by code, so a renamed set would lose its open state without this. EntryOf
  // follows row positions and must run while the old rows still stand.
  edit.folds.EntryOf(edit.row).code = editor.Label().code;
  Apply(edit);
}

void CUserRegionSettingsDlg::OnAddRegion(Edit& edit) {
  CEditRegionDlg editor(edit.group, *edit.Set(), nullptr);
  if (editor.DoModal(this) != ui::kIdOk) return;
  // The number of regions in front of the new one: from a region row it goes right behind that
  // region, from a set row to the end.
  const int before = edit.regionPosition > 0 ? edit.regionPosition : edit.Set()->GetRegionCount();
  edit.Regions().insert(edit.Regions().begin() + before, {editor.Label(), editor.Numbers()});
  edit.regionPosition = before + 1;
  Apply(edit);
}

// Position 0 means that the command came from the set row, and then every region of the set goes.
void CUserRegionSettingsDlg::OnDeleteRegion(Edit& edit) {
  if (edit.regionPosition > 0) {
    edit.Regions().erase(edit.Regions().begin() + edit.regionPosition - 1);
  } else {
    edit.Regions().clear();
  }
  Apply(edit);
}

void CUserRegionSettingsDlg::OnModifyRegion(Edit& edit) {
  // The model counts regions from 1, while the copied vector below counts from 0.
  CEditRegionDlg editor(edit.group, *edit.Set(), edit.Set()->GetRegionAt(edit.regionPosition));
  if (editor.DoModal(this) != ui::kIdOk) return;
  UserRegion& region = edit.Regions()[edit.regionPosition - 1];
  region.label = editor.Label();
  region.numbers = editor.Numbers();
  edit.folds.EntryOf(edit.row).code = editor.Label().code;
  Apply(edit);
}

// The step is -1 or 1, and OfferMoves has made sure that a neighbour is there. Moving region 3 up
// swaps indexes 2 and 1, and the selection follows to position 2. The folds need no change, as
// they go by code.
void CUserRegionSettingsDlg::Move(Edit& edit, int step) {
  if (edit.regionPosition > 0) {
    std::swap(edit.Regions()[edit.regionPosition - 1], edit.Regions()[edit.regionPosition - 1 + step]);
    edit.regionPosition += step;
  } else {
    std::swap(edit.sets[edit.SetIndex()], edit.sets[edit.SetIndex() + step]);
    edit.setPosition += step;
  }
  Apply(edit);
}

void CUserRegionSettingsDlg::OnImport() {
  const auto path = ui::ShowOpenFileDialog(this, ui::FileType::UserRegions);
  if (!path) return;
  // A file too large to be a region file is told of as a damaged one is.
  const auto file = ReadWholeFile(*path, kMaxRegionFileBytes);
  // Taken before the file is read, because reading changes the ball groups that the present rows
  // point into.
  const TreeFolds folds = TreeFolds::Of(tree_.Root());
  const RegionImport result = file ? ReadRegionFile(*file, definition_.GetCode(), lottery_) : RegionImport{};
  if (!result.accepted) ui::ShowMessage(this, CTextTable::GetText(texts::kBadImportFile));
  // Separate from the message above: a refused file may still have brought in sets, and then the
  // tree has to show them. Without a last set the tree stays as it is.
  if (!result.lastSet) return;
  BuildTree(folds);
  tree_.Select(FindSetRow(tree_.Root(), result.lastSet));
}

void CUserRegionSettingsDlg::OnExport() {
  const auto path = ui::ShowSaveFileDialog(this, ui::FileType::UserRegions);
  // Writes the working copy as it stands, including changes that OK has not confirmed yet. A
  // cancelled file dialog ends without a message.
  if (path && !ReplaceFile(*path, WriteRegionFile(lottery_, definition_.GetCode(), definition_.GetName()))) {
    ui::ShowMessage(this, "保存文件失败!"_gbk);
  }
}

}  // namespace zorvane
