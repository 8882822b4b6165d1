#include "dialogs/picking/past_runs_dlg.h"

#include "model/texts/text_ids.h"

#include <algorithm>

namespace zorvane {

using ui::Kind;

CQueryPickHistoryDlg::CQueryPickHistoryDlg(std::vector<RunRecord> runs, const RunKey& shown)
    : Dialog({.width = 300,
              .height = 80,
              .title = texts::kPastRunsTitle,
              .controls = {{kRunList, Kind::DropList, {7, 7, 286, 72}},
                           {ui::kIdOk, Kind::Button, {97, 44, 50, 14}, texts::kOk, ui::kDefaultButton},
                           {ui::kIdCancel, Kind::Button, {167, 44, 50, 14}, texts::kCancel}}}),
      runs_(std::move(runs)) {
  const auto found = std::ranges::find(runs_, shown, &RunRecord::key);
  if (found != runs_.end()) m_nSelected = static_cast<int>(found - runs_.begin());
}

void CQueryPickHistoryDlg::OnInitDialog() {
  auto& list = Item<ui::DropList>(kRunList);
  for (const RunRecord& run : runs_)
    list.Add(run.description.empty() ? run.dt : run.dt + '(' + run.description + ')');
  list.Select(m_nSelected);
  list.onSelect = [this, &list] { m_nSelected = list.Selection(); };
}

}  // namespace zorvane
