#pragma once

#include <span>
#include <vector>

#include "dialogs/choosers/two_list_picker.h"
#include "model/rule/pick_step.h"

// The dialogs that pick ball numbers for a step. Their results can be read after DoModal. The ball group must
// outlive them.
namespace zorvane {

// The two lists, in which the numbers of any of the group's regions can be highlighted.
class BallPickDialog : public ui::Dialog {
 public:
  enum ControlId { kRegionSetList = 1039, kRegionList = 1040 };

  std::vector<int> Numbers() const { return picker_.Chosen(); }

 protected:
  // The heading and the labels of the two drop-down lists have the text ids that follow `captionId`.
  BallPickDialog(const CBallGroup& group, int captionId, std::vector<ui::ControlEntry> moreControls = {});

  const CBallGroup& Group() const { return group_; }
  TwoListPicker& Picker() { return picker_; }

 private:
  void OnInitDialog() final;
  void OnRegionSetChanged();
  void OnRegionChanged();

  const CBallGroup& group_;
  TwoListPicker picker_;
};

// A step's own source numbers: in the user's order, and repeated where the group allows that.
class CPickSourceDlg final : public BallPickDialog {
 public:
  CPickSourceDlg(const CBallGroup& group, std::span<const int> numbers);
};

// One preferred region of a step.
class CPreferredNumbersDlg final : public BallPickDialog {
 public:
  static constexpr int kForcedBox = 1077;

  CPreferredNumbersDlg(const CBallGroup& group, const CStepRegion& region);

  // With a code when its numbers are those of one of the group's regions.
  CStepRegion Region() const;

 private:
  void DoDataExchange(ui::DataExchange& exchange) override { exchange.Check(kForcedBox, forced_); }

  bool forced_;
};

}  // namespace zorvane
