#pragma once

#include <vector>

#include "pick/rows/run_store.h"
#include "ui/dialog.h"

namespace zorvane {

// Lets the user choose one of a picks page's stored runs.
class CQueryPickHistoryDlg : public ui::Dialog {
 public:
  static constexpr int kRunList = 1016;

  // `runs` is not empty. The list starts on `shown`, or else on the first.
  CQueryPickHistoryDlg(std::vector<RunRecord> runs, const RunKey& shown);

  const RunKey& ChosenRun() const { return runs_.at(m_nSelected).key; }

 protected:
  void OnInitDialog() override;

 private:
  std::vector<RunRecord> runs_;
  int m_nSelected = 0;
};

}  // namespace zorvane
