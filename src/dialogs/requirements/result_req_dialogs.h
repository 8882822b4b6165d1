#pragma once

#include <functional>
#include <string>

#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/choosers/two_list_picker.h"
#include "model/lottery/ball_model.h"
#include "model/rule/pick_plan.h"

// The dialogs that work out one region set's requirement. Their main button hands it over, as often as it is
// pressed, and they stay open until they are closed. What they are given by reference must outlive them.
namespace zorvane {

// Edits a working copy: its counts and, in a custom set, also its regions and their numbers.
class ResultReqDialog : public ui::Dialog {
 public:
  enum ControlId {
    kGroupList = 1037,
    kRegionSetList = 1039,
    kSubmitButton = 1062,
    kAddRegionButton = 1063,
    kDeleteRegionButton = 1064,
    kCountEdit = 1066,
  };

 protected:
  ResultReqDialog(int titleId, int submitTextId);

  // The working copy has regions, and numbers in each.
  virtual void Submit(const CBallGroup& group, const CRegionSetRequirement& set, bool expanded) = 0;

  ui::DropList& List(ControlId id) const { return Item<ui::DropList>(id); }
  // Until this is called the tree is empty, and all that changes it is disabled.
  void SetWorkingCopy(const CBallGroup& group, CRegionSetRequirement set);

  // An override calls this first.
  void OnInitDialog() override;

 private:
  bool OnPreviewKey(const ui::KeyEvent& event) override;

  bool IsCustom() const { return group_ && working_.code.empty(); }
  int RegionCount() const { return static_cast<int>(working_.regions.size()); }
  CTreeListNode* SetNode() const { return tree_.Root().GetChild(1); }
  // Null unless a region's row, or the row of its numbers, is selected.
  CTreeListNode* SelectedRegionNode() const;
  CRegionRequirement* SelectedRegion() const;

  // Ties the nodes to the regions at their places, and adds those that are missing. Then selects a region,
  // from 1, or the set for 0.
  void ShowRegions(int selected);
  void ShowNodeNumbers();

  void OnAddRegion();
  void OnDeleteRegion();
  void OnNumbersMoved();
  void OnCountEntered();
  void OnSubmit();

  const CBallGroup* group_ = nullptr;
  CRegionSetRequirement working_;
  DialogTree tree_;
  TwoListPicker picker_;
};

class CAddResultReqDlg final : public ResultReqDialog {
 public:
  // True when the set was taken. `expanded` is how its row stands in the dialog.
  using Merger =
      std::function<bool(const CBallGroup& group, const CRegionSetRequirement& set, bool expanded)>;

  // Offers the region sets that `plan` does not require yet, starting with the group of that code, if any.
  CAddResultReqDlg(const CLotteryBall& balls, const PickPlan& plan, std::string groupCode, Merger merge);

 private:
  void OnInitDialog() override;
  void Submit(const CBallGroup& group, const CRegionSetRequirement& set, bool expanded) override;

  void FillGroups();
  void OnGroupChanged();
  void BuildWorkingCopy();

  const CLotteryBall& balls_;
  const PickPlan& plan_;
  std::string groupCode_;
  Merger merge_;
};

// Stays empty for a region set of the lottery kind in which a region was given as a list of numbers.
class CModifyResultReqDlg final : public ResultReqDialog {
 public:
  using Applier = std::function<void(const CRegionSetRequirement& set)>;

  CModifyResultReqDlg(const CBallGroup& group, CRegionSetRequirement set, Applier apply);

 private:
  void OnInitDialog() override;
  void Submit(const CBallGroup&, const CRegionSetRequirement& set, bool) override { apply_(set); }

  const CBallGroup& ballGroup_;
  CRegionSetRequirement original_;
  Applier apply_;
};

}  // namespace zorvane
