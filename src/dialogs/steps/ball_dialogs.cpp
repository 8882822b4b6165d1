#include "dialogs/steps/ball_dialogs.h"

#include "dialogs/steps/step_edits.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

using ui::Kind;

enum LabelId { kRegionSetLabel = 1102, kHeading = 1114, kRegionLabel = 1115 };

ui::DialogLayout Layout(int captionId, std::vector<ui::ControlEntry> controls) {
  controls.insert(controls.end(),
                  {{kHeading, Kind::Label, {7, 10, 274, 10}, captionId + 1},
                   {kRegionSetLabel, Kind::Label, {7, 64, 137, 10}, captionId + 2},
                   {BallPickDialog::kRegionSetList, Kind::DropList, {7, 76, 137, 120}},
                   {kRegionLabel, Kind::Label, {154, 64, 121, 10}, captionId + 3},
                   {BallPickDialog::kRegionList, Kind::DropList, {154, 76, 121, 120}},
                   {ui::kIdOk, Kind::Button, {116, 133, 50, 14}, texts::kOk, ui::kDefaultButton},
                   {ui::kIdCancel, Kind::Button, {230, 133, 50, 14}, texts::kCancel}});
  return {.width = 369, .height = 154, .title = captionId, .controls = std::move(controls)};
}

}  // namespace

BallPickDialog::BallPickDialog(const CBallGroup& group, int captionId,
                               std::vector<ui::ControlEntry> moreControls)
    : Dialog(Layout(captionId, std::move(moreControls))), group_(group) {
  picker_.limit = group.GetBallCount() * group.GetChooseBallCount();
}

void BallPickDialog::OnInitDialog() {
  picker_.Create(*this, {.chosen = {7, 23, 355, 32},
                         .available = {7, 96, 355, 32},
                         .add = {297, 69, 18, 18},
                         .remove = {324, 69, 18, 18}});
  auto& sets = Item<ui::DropList>(kRegionSetList);
  sets.Add(CTextTable::GetText(texts::kBallSourceCustom));
  for (const auto& set : group_.RegionSets()) sets.Add(set->GetName(), set.get());
  sets.Select(0);
  sets.onSelect = [this] { OnRegionSetChanged(); };
  Item<ui::DropList>(kRegionList).onSelect = [this] { OnRegionChanged(); };
}

void BallPickDialog::OnRegionSetChanged() {
  const auto& sets = Item<ui::DropList>(kRegionSetList);
  auto& regions = Item<ui::DropList>(kRegionList);
  regions.Clear();
  if (const auto* set = sets.DataAt<CBallRegions*>(sets.Selection())) {
    for (const auto& region : set->Regions()) regions.Add(region->GetName(), region.get());
  }
  regions.Select(0);
  OnRegionChanged();
}

void BallPickDialog::OnRegionChanged() {
  const auto& regions = Item<ui::DropList>(kRegionList);
  const auto* region = regions.DataAt<CBallRegion*>(regions.Selection());
  picker_.Highlight(region ? region->Numbers() : std::span<const int>());
}

CPickSourceDlg::CPickSourceDlg(const CBallGroup& group, std::span<const int> numbers)
    : BallPickDialog(group, texts::kBallSourceTitle) {
  Picker().keepsOrder = true;
  Picker().allowsRepeats = group.GetRepeat() > 1;
  Picker().FillBalls(group, numbers);
}

CPreferredNumbersDlg::CPreferredNumbersDlg(const CBallGroup& group, const CStepRegion& region)
    : BallPickDialog(group, texts::kPreferredBallsTitle,
                     {{kForcedBox, Kind::CheckBox, {282, 7, 80, 14}, texts::kForcedSource}}),
      forced_(region.forced) {
  Picker().FillBalls(group, region.balls);
}

CStepRegion CPreferredNumbersDlg::Region() const {
  return {.code = FindRegionCode(Group(), Numbers()), .balls = Numbers(), .forced = forced_};
}

}  // namespace zorvane
