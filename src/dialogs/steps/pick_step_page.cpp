#include "dialogs/steps/pick_step_page.h"

#include "controls/tree/ball_rows.h"
#include "controls/tree/text_rows.h"
#include "controls/tree/tree_images.h"
#include "dialogs/filters/source_filter_list_dlg.h"
#include "dialogs/steps/ball_dialogs.h"
#include "dialogs/steps/step_edits.h"
#include "dialogs/steps/value_dialogs.h"
#include "expression/filter/printer.h"
#include "model/texts/text_ids.h"
#include "platform/text.h"
#include "ui/menu.h"

namespace zorvane {
namespace {

using ui::Kind;

// The second line of the requirement list and of the direction list.
constexpr int kLineDisabled = 1;
constexpr int kLineLowers = 1;

constexpr struct {
  ui::Place place;
  int textId;
  ui::Color colour;
  std::string_view topic;
} kTips[] = {{{2, 9, 8, 48}, texts::kStepSourceTip, 0x99CC99, "Zorvane_rule.htm#source"},
             {{2, 60, 8, 94}, texts::kStepFilterTip, 0x9999FF, "Zorvane_rule.htm#filter"},
             {{2, 157, 8, 78}, texts::kStepPickTip, 0xFF9999, "Zorvane_rule.htm#choose"},
             {{2, 238, 8, 49}, texts::kStepAdjustTip, 0xFFCC99, "Zorvane_rule.htm#adjust"},
             {{2, 290, 8, 35}, texts::kStepRepeatTip, 0x99CCCC, "Zorvane_rule.htm#repeat"}};

std::vector<ui::ControlEntry> Controls() {
  using Page = CPickStepPage;
  const auto heading = [](int top, int text) {
    return ui::ControlEntry{0, Kind::Label, {13, top, 409, 8}, text};
  };
  return {{0, Kind::GroupBox, {0, 0, 427, 330}},
          {0, Kind::GroupBox, {0, 337, 427, 31}},
          heading(10, texts::kStepSourceHeading),
          {Page::kSourceFilterButton, Kind::Button, {396, 24, 26, 32}},
          heading(61, texts::kStepRequirementHeading),
          {Page::kRequirementList, Kind::DropList, {13, 72, 409, 60}},
          heading(89, texts::kStepRegionHeading),
          heading(158, texts::kStepSortHeading),
          {Page::kSortList, Kind::DropList, {13, 170, 409, 220}},
          heading(187, texts::kStepTakeHeading),
          {Page::kTakeList, Kind::DropList, {13, 199, 409, 80}},
          heading(239, texts::kStepAdjustHeading),
          {Page::kDirectionList, Kind::DropList, {13, 251, 409, 60}},
          heading(291, texts::kStepRepeatHeading),
          {Page::kCodeEdit, Kind::Edit, {3, 347, 369, 14}},
          {Page::kViewEncodingButton, Kind::Button, {376, 347, 48, 14}, texts::kRuleViewEncoding}};
}

void AddTexts(ui::DropList& list, std::initializer_list<int> ids) {
  for (const int id : ids) list.Add(CTextTable::GetText(id));
}

std::string SortByOneBallText(const CBallGroup& group, int position) {
  const std::string text =
      ReplaceAll(CTextTable::GetText(texts::kSortByOneBall), "?#?", "#" + std::to_string(position));
  return ReplaceAll(text, "?$?", group.GetCode());
}

}  // namespace

CPickStepPage::CPickStepPage(EditedRule& edited, const RulePath& path)
    : CodePage(edited.Context(), Controls()),
      edited_(edited),
      path_(path),
      step_(edited.Step(path)),
      group_(edited.BallGroup(path)) {}

void CPickStepPage::OnInitDialog() {
  CodePage::OnInitDialog();
  Item<ui::Button>(kSourceFilterButton).SetIcon(ui::Icon::Funnel);
  OnClick(kSourceFilterButton, [this] { OnSourceFilters(); });
  CreateViews();
  FillLists();
  AttachListHandlers();
  RefreshControls();
  ShowCode(step_.text);
}

void CPickStepPage::CreateViews() {
  const auto seat = [this](auto& view, int id, const ui::Place& place) {
    view.SetId(id);
    view.Create(this);
    view.SetBounds(ui::ToPixels(place));
  };
  seat(sources_, kSourceView, {13, 24, 380, 32});
  seat(regions_, kRegionView, {13, 103, 409, 50});
  seat(takeOrders_, kTakeOrderView, {13, 214, 409, 20});
  seat(adjustments_, kAdjustView, {13, 266, 409, 20});
  seat(repeatCount_, kRepeatView, {13, 304, 409, 20});
  regions_.Root().SetImageList(StepRegionTreeImages());
  regions_.Root().SetItem(MakeRow<CTreeListHiddenItem>(&group_));
  for (const auto& [place, textId, colour, topic] : kTips) {
    tips_.push_back(
        std::make_unique<CWndTip>(colour, CTextTable::GetText(textId), topic, edited_.Context().installRoot));
    seat(*tips_.back(), 0, place);
  }
  OrderTabStopsByPlace();
}

void CPickStepPage::FillLists() {
  AddTexts(List(kRequirementList), {texts::kRequirementsOn, texts::kRequirementsOff});
  AddTexts(List(kSortList), {texts::kSortNatural, texts::kSortRandom, texts::kSortByAllBalls});
  for (int position = 1; group_.GetOrder() != 0 && position <= group_.GetResultBallCount(); ++position) {
    List(kSortList).Add(SortByOneBallText(group_, position));
  }
  AddTexts(List(kTakeList), {texts::kTakeForward, texts::kTakeBackward, texts::kTakeRandom});
  AddTexts(List(kDirectionList), {texts::kAdjustRaise, texts::kAdjustLower});
}

void CPickStepPage::AttachListHandlers() {
  const auto attach = [this](ControlId id, std::function<void(int line)> change) {
    List(id).onSelect = [this, id, change = std::move(change)] {
      change(List(id).Selection());
      UpdateStepCode();
    };
  };
  attach(kRequirementList, [this](int line) { step_.requirementsDisabled = line == kLineDisabled; });
  attach(kSortList, [this](int line) { step_.sortMode = SortModeOfLine(line); });
  attach(kTakeList, [this](int line) { step_.takeOperation = TakeOperation{line}; });
  attach(kDirectionList, [this](int line) { SetAdjustDirection(step_, line == kLineLowers); });
}

void CPickStepPage::RefreshControls() {
  List(kRequirementList).Select(step_.requirementsDisabled ? kLineDisabled : 0);
  List(kSortList).Select(SortModeToLine(group_, step_.sortMode));
  const bool takes = step_.takeOperation != TakeOperation::None;
  List(kTakeList).Select(static_cast<int>(takes ? step_.takeOperation : TakeOperation::Random));
  // Without an adjustment the list keeps the user's choice, for the values that they will pick next.
  if (step_.resultAdjust != 0 || List(kDirectionList).Selection() < 0) {
    List(kDirectionList).Select(step_.resultAdjust < 0 ? kLineLowers : 0);
  }
  ShowCells(takeOrders_, TakeOrderValues(step_), NumberCells());
  ShowCells(repeatCount_, std::vector{std::max(step_.repeatCount, 1)}, NumberCells());
  ShowCells(adjustments_, AdjustValues(step_), NumberCells());
  ShowSources();
  ShowRegions();
}

// The source's own numbers, then the source filters that add numbers to it or take them out as it picks: a
// source made only by filters would otherwise look empty, as if the step took the previous stage's numbers.
void CPickStepPage::ShowSources() {
  ShowCells(sources_, OnlyBallsOf(group_, step_.values), BallCells(group_));
  for (const CExpressionNode& filter : step_.sourceFilters) {
    auto cell = std::make_unique<CSimpleListItemPainter>();
    cell->text = CTextTable::GetText(texts::kSourceFiltersTitle) + " " + FormatFunctionCall(filter);
    sources_.Model().Append(std::move(cell));
  }
  sources_.Refresh();
}

void CPickStepPage::ShowRegions() {
  CTreeListRoot& root = regions_.Root();
  root.RemoveAllChildren();
  for (const CStepRegion& region : step_.regions) {
    auto row =
        MakeRow<CTreeListStepBallsItem>(&region, region.forced ? kImageForcedRegion : kNoImage, ui::kRed);
    CTreeListNode* node = root.AddChild(root.GetChildCount() + 1, std::move(row));
    node->SetAutoIndent(false);
    node->GetItem()->SetIndent(0);
  }
  regions_.Refresh();
}

void CPickStepPage::OnRegionsChanged(int selected) {
  UpdateStepCode();
  CTreeListNode* node = regions_.Root().GetChild(std::min(selected, regions_.Root().GetChildCount()));
  regions_.Root().SetSelectedNode(node);
  regions_.EnsureVisible(node);
  regions_.Refresh();
}

void CPickStepPage::UpdateStepCode() {
  edited_.UpdateStepCode(path_);
  ShowCode(step_.text);
  RefreshControls();
}

void CPickStepPage::ApplyCodeText(const std::string& code) {
  edited_.ApplyStepCode(path_, code);
  List(kDirectionList).Select(-1);
  RefreshControls();
}

ui::LResult CPickStepPage::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  const ControlNotice notice = ControlNotice::From(wParam);
  if (message != kControlMessage || notice.event == ControlEvent::Selection) return 0;
  const auto* row =
      notice.controlId == kRegionView ? reinterpret_cast<const CTreeListNode*>(lParam) : nullptr;
  const int region = row ? row->GetPosition() : 0;
  if (notice.event == ControlEvent::DoubleClick) {
    OnDoubleClickIn(notice.controlId, region);
  } else if (notice.controlId == kRegionView) {
    ShowRegionMenu(region);
  }
  return 0;
}

void CPickStepPage::OnDoubleClickIn(int viewId, int region) {
  switch (viewId) {
    case kTakeOrderView:
      return EditTakeOrder();
    case kRepeatView:
      return EditRepeatCount();
    case kAdjustView:
      return EditAdjustment();
    case kSourceView:
      return EditSourceNumbers();
    case kRegionView:
      if (region != 0) return OnModifyRegion(region);
      if (step_.regions.empty()) OnAddRegion();
  }
}

void CPickStepPage::EditTakeOrder() {
  CValuePickDlg dialog(1, CountCandidates(group_), TakeOrderValues(step_));
  if (dialog.DoModal(this) != ui::kIdOk) return;
  SetTakeOrderValues(step_, dialog.Values());
  UpdateStepCode();
  if (dialog.Values().empty()) ShowCells(takeOrders_, {}, NumberCells());
}

void CPickStepPage::EditRepeatCount() {
  CValueListDlg dialog(CountCandidates(group_), step_.repeatCount);
  if (dialog.DoModal(this) != ui::kIdOk) return;
  step_.repeatCount = dialog.Value();
  UpdateStepCode();
}

void CPickStepPage::EditAdjustment() {
  CValuePickDlg dialog(-group_.GetLastBallNumber(), group_.GetLastBallNumber(), AdjustValues(step_));
  if (dialog.DoModal(this) != ui::kIdOk) return;
  SetAdjustValues(step_, dialog.Values(), List(kDirectionList).Selection() == kLineLowers);
  UpdateStepCode();
}

void CPickStepPage::EditSourceNumbers() {
  CPickSourceDlg dialog(group_, step_.values);
  if (dialog.DoModal(this) != ui::kIdOk) return;
  SetSourceNumbers(step_, group_, dialog.Numbers());
  UpdateStepCode();
}

void CPickStepPage::OnSourceFilters() {
  CSourceFilterListDlg dialog(edited_.Context(), FunctionListKind::RuleSource, step_.sourceFilters);
  if (dialog.DoModal(this) != ui::kIdOk) return;
  step_.sourceFilters = dialog.Filters();
  UpdateStepCode();
}

// Reading a step merges its regions into one, so a second is never offered.
void CPickStepPage::ShowRegionMenu(int position) {
  ui::CPopupMenu menu;
  if (position != 0) {
    menu.Append(CTextTable::GetText(texts::kStepModify), [&] { OnModifyRegion(position); });
    menu.Append(CTextTable::GetText(texts::kStepDelete), [&] { OnDeleteRegion(position); });
  }
  if (step_.regions.empty()) menu.Append(CTextTable::GetText(texts::kStepAdd), [this] { OnAddRegion(); });
  menu.Track(*this, ToScreen(PointerPosition()));
}

void CPickStepPage::OnAddRegion() {
  CPreferredNumbersDlg dialog(group_, {});
  if (dialog.DoModal(this) != ui::kIdOk || dialog.Numbers().empty()) return;
  step_.regions.push_back(dialog.Region());
  OnRegionsChanged(static_cast<int>(step_.regions.size()));
}

void CPickStepPage::OnModifyRegion(int position) {
  CPreferredNumbersDlg dialog(group_, step_.regions.at(position - 1));
  if (dialog.DoModal(this) != ui::kIdOk) return;
  if (dialog.Numbers().empty()) return OnDeleteRegion(position);
  step_.regions.at(position - 1) = dialog.Region();
  OnRegionsChanged(position);
}

void CPickStepPage::OnDeleteRegion(int position) {
  step_.regions.erase(step_.regions.begin() + (position - 1));
  OnRegionsChanged(position);
}

}  // namespace zorvane
