#pragma once

#include <string>

#include "dialogs/choosers/two_list_picker.h"

// The dialogs that spell an operand of an expression for the user. `balls` must outlive them, and their
// results can be read after DoModal.
namespace zorvane {

class CLotteryBall;

class CChooseGroupDlg final : public ui::Dialog {
 public:
  static constexpr int kGroupList = 1037;

  explicit CChooseGroupDlg(const CLotteryBall& balls);

  // The group's code in double quotes; empty when the lottery kind has no group.
  const std::string& Result() const { return result_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  const CLotteryBall& balls_;
  std::string result_;
};

class CChooseRegionDlg final : public ui::Dialog {
 public:
  enum ControlId { kGroupList = 1037, kRegionSetList = 1039, kRegionList = 1040 };

  explicit CChooseRegionDlg(const CLotteryBall& balls);

  // "group.set.region", or numbers picked by hand as "{3,12,25}".
  const std::string& Result() const { return result_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  void OnGroupChanged();
  void OnRegionSetChanged();
  void OnRegionChanged();

  const CLotteryBall& balls_;
  TwoListPicker picker_;
  std::string result_;
};

}  // namespace zorvane
