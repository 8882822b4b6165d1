#pragma once

#include <span>
#include <vector>

#include "dialogs/choosers/two_list_picker.h"

// The dialogs that pick plain values for a step. Their results can be read after DoModal.
namespace zorvane {

// Any number of the values from `first` to `last`.
class CValuePickDlg final : public ui::Dialog {
 public:
  CValuePickDlg(int first, int last, std::span<const int> current);

  // Ascending.
  std::vector<int> Values() const { return picker_.Chosen(); }

 private:
  void OnInitDialog() override;

  TwoListPicker picker_;
};

// One of the values from 1 to `last`.
class CValueListDlg final : public ui::Dialog {
 public:
  CValueListDlg(int last, int current);

  // 1 when none is selected.
  int Value() const;

 private:
  void OnInitDialog() override;

  CSimpleListView list_;
};

}  // namespace zorvane
