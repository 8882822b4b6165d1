#pragma once

#include "dialogs/choosers/dialog_tree.h"

namespace zorvane {

class CLotteryBall;

// Shows the codes of a lottery kind's ball groups, region sets and regions. `balls` must outlive it.
class CLotteryEncodingDlg final : public ui::Dialog {
 public:
  explicit CLotteryEncodingDlg(const CLotteryBall& balls);

 private:
  void OnInitDialog() override;
  // Only Esc and the close box end it.
  void OnOK() override {}

  DialogTree tree_;
};

}  // namespace zorvane
