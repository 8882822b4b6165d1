#include "dialogs/editor/group_pick_count_dlg.h"

#include "platform/gbk.h"

namespace zorvane {

CGroupPickCountDlg::CGroupPickCountDlg(int value, int maximum)
    : Dialog({.width = 168,
              .height = 60,
              .controls = {{kLabel, ui::Kind::Label, {7, 7, 154, 8}, "组选分项个数:"_gbk},
                           {kCountList, ui::Kind::DropList, {7, 19, 154, 264}},
                           {ui::kIdOk, ui::Kind::Button, {32, 39, 50, 14}, "确定"_gbk, ui::kDefaultButton},
                           {ui::kIdCancel, ui::Kind::Button, {98, 39, 50, 14}, "取消"_gbk}}}),
      value_(value),
      maximum_(maximum) {}

void CGroupPickCountDlg::OnInitDialog() {
  auto& counts = Item<ui::DropList>(kCountList);
  for (int count = 0; count <= maximum_; ++count) counts.Add(std::to_string(count));
  counts.Select(value_);
}

void CGroupPickCountDlg::OnOK() {
  if (const int chosen = Item<ui::DropList>(kCountList).Selection(); chosen >= 0) value_ = chosen;
  EndDialog(ui::kIdOk);
}

}  // namespace zorvane
