#include "dialogs/filters/filter_page.h"

#include <fmt/printf.h>

#include <algorithm>

#include "controls/tree/tree_images.h"
#include "dialogs/filters/filter_edits.h"
#include "dialogs/filters/keypad_dialogs.h"
#include "expression/rule/filter_code.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

using ui::Kind;
using Page = CFilterPage;

// A heading that tells what can be reached, and below it the two ends of what is required.
struct RangeControls {
  int top;
  int headingTextId;  // The captions of the two ends follow it.
  int label;
  int minEdit;
  int maxEdit;
  RequiredRange FilterRanges::*achievable;
  RequiredRange FilterSettings::*required;
};

constexpr RangeControls kRanges[] = {
    {240, texts::kFilterScoreRange, Page::kScoreLabel, Page::kScoreMinEdit, Page::kScoreMaxEdit,
     &FilterRanges::filterScore, &FilterSettings::filterScore},
    {270, texts::kToleratedCountRange, Page::kToleratedCountLabel, Page::kToleratedCountMinEdit,
     Page::kToleratedCountMaxEdit, &FilterRanges::toleratedCount, &FilterSettings::toleratedCount},
    {300, texts::kToleratedScoreRange, Page::kToleratedScoreLabel, Page::kToleratedScoreMinEdit,
     Page::kToleratedScoreMaxEdit, &FilterRanges::toleratedScore, &FilterSettings::toleratedScore}};

std::vector<ui::ControlEntry> Controls() {
  constexpr unsigned kNumber = ui::kDigitsOnly | ui::kRightAligned;
  std::vector<ui::ControlEntry> controls = {
      {0, Kind::GroupBox, {0, 0, 427, 330}},
      {0, Kind::GroupBox, {0, 337, 427, 31}},
      {Page::kModifyButton, Kind::Button, {380, 68, 38, 14}, texts::kFilterModify},
      {Page::kDeleteButton, Kind::Button, {380, 94, 38, 14}, texts::kFilterDelete},
      {Page::kAddButton, Kind::Button, {380, 138, 38, 14}, texts::kFilterAdd}};
  for (const RangeControls& range : kRanges) {
    const int top = range.top;
    controls.insert(controls.end(),
                    {{range.label, Kind::Label, {3, top, 420, 10}},
                     {0, Kind::Label, {12, top + 15, 56, 10}, range.headingTextId + 1, ui::kRightAligned},
                     {range.minEdit, Kind::Edit, {70, top + 13, 60, 12}, {}, kNumber},
                     {0, Kind::Label, {140, top + 15, 56, 10}, range.headingTextId + 2, ui::kRightAligned},
                     {range.maxEdit, Kind::Edit, {198, top + 13, 60, 12}, {}, kNumber}});
  }
  controls.push_back({Page::kCodeEdit, Kind::Edit, {3, 347, 369, 14}});
  controls.push_back(
      {Page::kViewEncodingButton, Kind::Button, {376, 347, 48, 14}, texts::kFilterViewEncoding});
  return controls;
}

}  // namespace

CFilterPage::CFilterPage(EditedPlan& edited)
    : CodePage(edited.Context(), Controls()), edited_(edited), filters_(edited.Plan().filters) {}

void CFilterPage::OnInitDialog() {
  CodePage::OnInitDialog();
  list_.Seat(*this, {3, 8, 369, 226});
  list_.onSelect = [this] { UpdateButtons(); };
  OnClick(kAddButton, [this] { OnAdd(); });
  OnClick(kModifyButton, [this] { OnModify(); });
  OnClick(kDeleteButton, [this] { OnDelete(); });
  for (const RangeControls& range : kRanges) {
    for (const int edit : {range.minEdit, range.maxEdit}) Item(edit).onKillFocus = [this] { ApplyRanges(); };
  }
  RebuildList(1);
  ShowCode(edited_.GetColumn(plan_column::kFilters));
}

void CFilterPage::Save() {
  CodePage::Save();
  ApplyRanges();
}

void CFilterPage::OnEnter() { Save(); }

void CFilterPage::ApplyCodeText(const std::string& code) {
  edited_.SetColumn(plan_column::kFilters, code);
  edited_.ParseColumn(plan_column::kFilters);
  RebuildList(1);
}

void CFilterPage::RebuildList(int selected) {
  // The edits come first: a button that is disabled hands the focus on, and they may then be read.
  UpdateRangeEdits();
  UpdateRangeLabels();
  list_.ShowRows<CTreeListFilterItem>(filters_.items, kImageFilter, selected);
}

void CFilterPage::UpdateRangeLabels() {
  const FilterRanges ranges = ComputeFilterRanges(filters_.items);
  for (const RangeControls& range : kRanges) {
    const auto [min, max] = ranges.*range.achievable;
    SetItemText(range.label, fmt::sprintf(CTextTable::GetText(range.headingTextId), min, max));
  }
}

void CFilterPage::UpdateRangeEdits() {
  for (const RangeControls& range : kRanges) {
    const auto [min, max] = filters_.*range.required;
    SetItemText(range.minEdit, std::to_string(min));
    SetItemText(range.maxEdit, std::to_string(max));
  }
}

void CFilterPage::UpdateButtons() {
  for (const int button : {kModifyButton, kDeleteButton}) Item(button).Enable(list_.Selected() != nullptr);
}

void CFilterPage::StoreCode() {
  const std::string code = WriteRuleFilters(edited_.Plan());
  edited_.SetColumn(plan_column::kFilters, code);
  ShowCode(code);
}

void CFilterPage::ApplyRanges() {
  bool changed = false;
  for (const RangeControls& range : kRanges) {
    const RequiredRange typed{ToInt(ItemText(range.minEdit)), ToInt(ItemText(range.maxEdit))};
    changed |= std::exchange(filters_.*range.required, typed) != typed;
  }
  // Merely passing through an edit must not replace a code that could be read only in part.
  if (changed) StoreCode();
}

void CFilterPage::OnAdd() {
  CFilterExpressionDlg keypad(edited_.Context().Language(), {.score = 1, .tolerant = true});
  if (keypad.DoModal(this) != ui::kIdOk) return;
  // The new item goes before any that could not be read, so that the column reads back as the list shows it.
  auto& items = filters_.items;
  const auto added = items.insert(std::ranges::find_if(items, &CFilterItem::IsUnreadable), keypad.Result());
  OnItemsChanged(static_cast<int>(added - items.begin()) + 1);
}

void CFilterPage::OnModify() {
  const int position = list_.SelectedPosition();
  CFilterExpressionDlg keypad(edited_.Context().Language(), filters_.items.at(position - 1));
  if (keypad.DoModal(this) != ui::kIdOk) return;
  filters_.items.at(position - 1) = keypad.Result();
  OnItemsChanged(position);
}

void CFilterPage::OnDelete() {
  filters_.items.erase(filters_.items.begin() + (list_.SelectedPosition() - 1));
  OnItemsChanged(1);
}

void CFilterPage::OnItemsChanged(int selected) {
  ResetFilterRanges(filters_);
  RebuildList(selected);
  StoreCode();
}

}  // namespace zorvane
