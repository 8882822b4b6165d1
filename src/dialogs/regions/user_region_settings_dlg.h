#pragma once

#include <vector>

#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/regions/tree_folds.h"
#include "model/lottery/user_region_sets.h"
#include "ui/menu.h"

namespace zorvane {

class CCoreEnvironment;
class CLotteryDefinition;

// Where the user adds, changes, orders, imports and exports region sets of their own. It works on a copy of
// the active kind's ball groups; storing that after OK is up to the caller.
class CUserRegionSettingsDlg final : public ui::Dialog {
 public:
  enum ControlId { kImportButton = 1085, kExportButton = 1086 };

  // The active kind's definition in `environment` must outlive the dialog.
  explicit CUserRegionSettingsDlg(CCoreEnvironment& environment);

  // After OK the user's regions all have numbers, and the user's sets all have regions.
  const CLotteryBall& Edited() const { return lottery_; }

 private:
  // What a menu command works on: the clicked row, and copies that it changes and then hands to Apply.
  struct Edit {
    // From 0 among `sets`; -1 for the last built-in set.
    int SetIndex() const { return setPosition - builtInCount - 1; }
    std::vector<UserRegion>& Regions() { return sets[SetIndex()].regions; }
    const CBallRegions* Set() const { return group.GetRegionSetAt(setPosition); }

    // Into the dialog's tree and its copy of the ball groups; an edit lives for one command.
    CTreeListNode& row;
    CBallGroup& group;
    std::vector<UserRegionSet> sets;
    TreeFolds folds;
    int builtInCount = 0;
    int groupPosition = 0;
    // From 1, and 0 in a row above that level. Apply selects the row that they name by then.
    int setPosition = 0;
    int regionPosition = 0;
  };
  using Command = void (CUserRegionSettingsDlg::*)(Edit&);

  void OnInitDialog() override;
  void OnOK() override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

  void BuildTree(const TreeFolds& folds);
  Edit BeginEdit(CTreeListNode& row);
  void Apply(const Edit& edit);

  void OnTreeNotify(CTreeListNode& row);
  void Offer(ui::CPopupMenu& menu, Edit& edit, int textId, Command command);
  void OfferSetCommands(ui::CPopupMenu& menu, Edit& edit);
  void OfferRegionCommands(ui::CPopupMenu& menu, Edit& edit);
  void OfferMoves(ui::CPopupMenu& menu, Edit& edit, int index, int count);

  void OnAddRegionSet(Edit& edit);
  void OnDeleteRegionSet(Edit& edit);
  void OnModifyRegionSet(Edit& edit);
  void OnAddRegion(Edit& edit);
  void OnDeleteRegion(Edit& edit);
  void OnModifyRegion(Edit& edit);
  void OnMoveUp(Edit& edit) { Move(edit, -1); }
  void OnMoveDown(Edit& edit) { Move(edit, 1); }
  void Move(Edit& edit, int step);

  void OnImport();
  void OnExport();

  const CLotteryDefinition& definition_;
  CLotteryBall lottery_;
  DialogTree tree_;
};

}  // namespace zorvane
