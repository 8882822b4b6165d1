/*
 * Builds the forms on which a user enters a region set's or a region's code and name, and checks
 * both before OK can close the form. The shared base puts the two fields in front of each editor's
 * own controls and moves their text through one exchange routine. Each editor supplies its own
 * lookup, so a set's code is compared within its group and a region's within its set. The region
 * editor also has a picker for the numbers, filled on construction and given its controls when the
 * window opens.
 */
#include "dialogs/regions/region_editors.h"

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

using ui::Kind;

enum LabelId { kCodeLabel = 1089, kNameLabel = 1090, kNumbersLabel = 1091 };

// The fields reach down to y = 37 (25 + 12), so a layout passed in has to keep its own controls
// below that. The two here start at 51 and 44.
ui::DialogLayout WithLabelFields(ui::DialogLayout layout) {
  layout.controls.insert(layout.controls.begin(),
                         {{kCodeLabel, Kind::Label, {7, 8, 24, 10}, texts::kRegionCodeLabel},
                          {RegionLabelDialog::kCodeEdit, Kind::Edit, {32, 7, 148, 12}},
                          {kNameLabel, Kind::Label, {7, 26, 24, 10}, texts::kRegionNameLabel},
                          {RegionLabelDialog::kNameEdit, Kind::Edit, {32, 25, 148, 12}}});
  return layout;
}

ui::DialogLayout SetLayout() {
  return {.width = 187,
          .height = 72,
          .title = texts::kRegionSetEditorTitle,
          .controls = {{ui::kIdOk, Kind::Button, {40, 51, 50, 14}, texts::kOk, ui::kDefaultButton},
                       {ui::kIdCancel, Kind::Button, {112, 51, 50, 14}, texts::kCancel}}};
}

ui::DialogLayout RegionLayout() {
  return {.width = 369,
          .height = 160,
          .title = texts::kRegionEditorTitle,
          .controls = {{kNumbersLabel, Kind::Label, {7, 44, 355, 10}, texts::kRegionNumbersLabel},
                       {ui::kIdOk, Kind::Button, {116, 139, 50, 14}, texts::kOk, ui::kDefaultButton},
                       {ui::kIdCancel, Kind::Button, {230, 139, 50, 14}, texts::kCancel}}};
}

}  // namespace

RegionLabelDialog::RegionLabelDialog(ui::DialogLayout layout, const CodedItem* edited, CodeFinder findByCode)
    : Dialog(WithLabelFields(std::move(layout))), edited_(edited), findByCode_(std::move(findByCode)) {
  if (edited) label_ = {edited->GetCode(), edited->GetName()};
}

// The text moves in both directions, but the checks run only on saving and only when both
// transfers went through. A fault in the code returns at once, so one message shows at a time.
void RegionLabelDialog::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Text(kCodeEdit, label_.code, kMaxRegionCodeBytes);
  exchange.Text(kNameEdit, label_.name, kMaxRegionNameBytes);
  if (!exchange.IsSaving() || exchange.Failed()) return;
  if (const int fault = CodeFault()) return exchange.Refuse(kCodeEdit, CTextTable::GetText(fault));
  if (const int fault = RegionNameFault(label_.name)) exchange.Refuse(kNameEdit, CTextTable::GetText(fault));
}

int RegionLabelDialog::CodeFault() const {
  if (const int fault = RegionCodeFault(label_.code)) return fault;
  const CodedItem* holder = findByCode_(label_.code);
  // An item may keep its own code: the lookup then finds the edited item itself. For a new item
  // edited_ is null, so any holder counts as taken.
  return holder && holder != edited_ ? texts::kCodeTaken : 0;
}

CEditRegionSetDlg::CEditRegionSetDlg(const CBallGroup& group, const CBallRegions* set)
    : RegionLabelDialog(SetLayout(), set,
                        [&group](std::string_view code) { return group.FindRegionSetByCode(code); }) {}

CEditRegionDlg::CEditRegionDlg(const CBallGroup& group, const CBallRegions& set, const CBallRegion* region)
    : RegionLabelDialog(RegionLayout(), region,
                        [&set](std::string_view code) { return set.FindRegionByCode(code); }) {
  // A ball count of 10 and a choose count of 3 give a limit of 30.
  picker_.limit = group.GetBallCount() * group.GetChooseBallCount();
  picker_.FillBalls(group, region ? region->Numbers() : std::span<const int>());
}

void CEditRegionDlg::OnInitDialog() {
  picker_.Create(*this, {.chosen = {7, 61, 332, 32},
                         .available = {7, 97, 332, 32},
                         .add = {344, 104, 18, 18},
                         .remove = {344, 68, 18, 18}});
}

}  // namespace zorvane
