#include "dialogs/choosers/operand_dialogs.h"

#include <fmt/format.h>

#include "dialogs/choosers/model_lists.h"
#include "model/lottery/ball_model.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

using ui::Kind;

}  // namespace

CChooseGroupDlg::CChooseGroupDlg(const CLotteryBall& balls)
    : Dialog({.width = 200,
              .height = 56,
              .title = texts::kGroupChooserTitle,
              .controls =
                  {{kGroupList, Kind::DropList, {7, 7, 186, 120}},
                   {ui::kIdOk, Kind::Button, {46, 35, 50, 14}, texts::kGroupChooserOk, ui::kDefaultButton},
                   {ui::kIdCancel, Kind::Button, {116, 35, 50, 14}, texts::kGroupChooserCancel}}}),
      balls_(balls) {}

void CChooseGroupDlg::OnInitDialog() {
  auto& groups = Item<ui::DropList>(kGroupList);
  AddLines(groups, balls_.Groups());
  groups.Select(0);
}

void CChooseGroupDlg::OnOK() {
  if (const auto* group = ChosenItem<CBallGroup>(*this, kGroupList)) result_ = '"' + group->GetCode() + '"';
  Dialog::OnOK();
}

CChooseRegionDlg::CChooseRegionDlg(const CLotteryBall& balls)
    : Dialog({.width = 369,
              .height = 162,
              .title = texts::kRegionChooserTitle,
              .controls =
                  {{0, Kind::Label, {7, 44, 268, 10}, texts::kRegionChooserGroup},
                   {kGroupList, Kind::DropList, {7, 56, 268, 120}},
                   {0, Kind::Label, {7, 74, 137, 10}, texts::kRegionChooserSet},
                   {kRegionSetList, Kind::DropList, {7, 86, 137, 120}},
                   {0, Kind::Label, {154, 74, 121, 10}, texts::kRegionChooserRegion},
                   {kRegionList, Kind::DropList, {154, 86, 121, 120}},
                   {ui::kIdOk, Kind::Button, {116, 141, 50, 14}, texts::kRegionChooserOk, ui::kDefaultButton},
                   {ui::kIdCancel, Kind::Button, {230, 141, 50, 14}, texts::kRegionChooserCancel}}}),
      balls_(balls) {}

void CChooseRegionDlg::OnInitDialog() {
  picker_.Create(*this, {.chosen = {7, 7, 355, 32},
                         .available = {7, 106, 355, 32},
                         .add = {297, 79, 18, 18},
                         .remove = {324, 79, 18, 18}});
  auto& groups = Item<ui::DropList>(kGroupList);
  groups.onSelect = [this] { OnGroupChanged(); };
  Item<ui::DropList>(kRegionSetList).onSelect = [this] { OnRegionSetChanged(); };
  Item<ui::DropList>(kRegionList).onSelect = [this] { OnRegionChanged(); };
  AddLines(groups, balls_.Groups());
  groups.Select(0);
  OnGroupChanged();
}

void CChooseRegionDlg::OnGroupChanged() {
  const auto* group = ChosenItem<CBallGroup>(*this, kGroupList);
  if (!group) return;
  auto& sets = Item<ui::DropList>(kRegionSetList);
  sets.Clear();
  sets.Add(CTextTable::GetText(texts::kRegionChooserCustom));
  AddLines(sets, group->RegionSets());
  sets.Select(0);
  OnRegionSetChanged();
}

void CChooseRegionDlg::OnRegionSetChanged() {
  auto& regions = Item<ui::DropList>(kRegionList);
  regions.Clear();
  if (const auto* set = ChosenItem<CBallRegions>(*this, kRegionSetList)) {
    AddLines(regions, set->Regions());
  } else {
    regions.Add(CTextTable::GetText(texts::kRegionChooserCustom));
  }
  regions.Select(0);
  OnRegionChanged();
}

void CChooseRegionDlg::OnRegionChanged() {
  if (Item<ui::DropList>(kRegionList).Count() == 0) return picker_.Clear();
  const auto* region = ChosenItem<CBallRegion>(*this, kRegionList);
  picker_.FillBalls(*ChosenItem<CBallGroup>(*this, kGroupList),
                    region ? region->Numbers() : std::span<const int>());
  picker_.EnableButtons(!region);
}

void CChooseRegionDlg::OnOK() {
  if (const auto* region = ChosenItem<CBallRegion>(*this, kRegionList)) {
    result_ = fmt::format("{}.{}.{}", ChosenItem<CBallGroup>(*this, kGroupList)->GetCode(),
                          ChosenItem<CBallRegions>(*this, kRegionSetList)->GetCode(), region->GetCode());
  } else {
    result_ = fmt::format("{{{}}}", fmt::join(picker_.Chosen(), ","));
  }
  Dialog::OnOK();
}

}  // namespace zorvane
