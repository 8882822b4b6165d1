#pragma once

#include "ui/dialog.h"

namespace zorvane {

// Asks how many results an item of a grouped rule yields, from 0 to `maximum`.
class CGroupPickCountDlg final : public ui::Dialog {
 public:
  enum ControlId { kLabel = 1077, kCountList = 1078 };

  CGroupPickCountDlg(int value, int maximum);

  int Value() const { return value_; }

 private:
  void OnInitDialog() override;
  void OnOK() override;

  int value_;
  int maximum_;
};

}  // namespace zorvane
