/*
 * Runs two dialogs that join a two-list picker to inputs for the single selected cell, one for
 * repeat limits and one for the balls of a source. The values being edited live in the picker's
 * chosen cells: the inputs show a cell and write to it, and Limits and Result collect the cells
 * afterwards. The caller's settings are not changed from here, so a cancelled dialog leaves no
 * trace once its result is ignored.
 */
#include "dialogs/scheme/source_dialogs.h"

#include "dialogs/filters/source_filter_list_dlg.h"
#include "expression/scheme/scheme_code.h"
#include "model/texts/text_ids.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

using ui::Kind;

constexpr int kNoWeight = -1;  // A cell then shows none.

// The chosen cell that is selected, when it is the only one.
template <class Cell>
Cell* SelectedCell(TwoListPicker& picker) {
  // Cell must be the type that the dialog's makeChosenCell creates. None or several selected give
  // null, on which the callers disable their inputs or do nothing.
  const std::vector<CSimpleListItem*> selected = picker.ChosenList().Model().SelectedItems();
  return selected.size() == 1 ? selected.front()->GetPainter<Cell>() : nullptr;
}

}  // namespace

CMaxRepeatDlg::CMaxRepeatDlg(const CBallGroup& group, const CNumberSourceSettings& settings)
    : Dialog({.width = 434,
              .height = 138,
              .title = texts::kRepeatLimitTitle,
              .controls =
                  {{0, Kind::Label, {280, 55, 90, 10}, texts::kRepeatLimitLabel, ui::kRightAligned},
                   {kLimitList, Kind::DropList, {375, 53, 52, 60}, {}, ui::kDisabled},
                   {ui::kIdOk, Kind::Button, {135, 117, 50, 14}, texts::kRepeatLimitOk, ui::kDefaultButton},
                   {ui::kIdCancel, Kind::Button, {249, 117, 50, 14}, texts::kRepeatLimitCancel}}}),
      highestLimit_(HighestRepeatLimit(group)) {
  // For a group of 33 balls that chooses 6, the limit is 198.
  picker_.limit = group.GetBallCount() * group.GetChooseBallCount();
  // Set before FillBalls, so that the cells it makes are of this type. A number the user adds
  // starts with the highest limit. The group is captured by reference and must outlive the dialog.
  picker_.makeChosenCell = [this, &group](int number) {
    return std::make_unique<CListBallCountCell>(number, group, highestLimit_);
  };
  std::vector<int> numbers;
  for (const RepeatLimit& entry : settings.repeatLimits) numbers.push_back(entry.number);
  picker_.FillBalls(group, numbers);
  // The cells were made with the highest limit, so the stored limits are put in afterwards. The
  // lookup finds an entry for each cell, as the chosen numbers were taken from the same settings.
  for (const auto& item : picker_.ChosenList().Model().Items()) {
    item->GetPainter<CListBallCountCell>()->count = settings.FindRepeatLimit(item->GetNumber())->limit;
  }
}

std::vector<RepeatLimit> CMaxRepeatDlg::Limits() const {
  std::vector<RepeatLimit> limits;
  for (const auto& item : picker_.ChosenList().Model().Items()) {
    limits.push_back({item->GetNumber(), item->GetPainter<CListBallCountCell>()->count});
  }
  return limits;
}

void CMaxRepeatDlg::OnInitDialog() {
  picker_.Create(*this, {.chosen = {7, 7, 420, 42},
                         .available = {7, 73, 420, 36},
                         .add = {185, 52, 18, 18},
                         .remove = {231, 52, 18, 18}});
  picker_.ChosenList().Model().onSelectionChanged = [this](CSimpleListItem*) { ShowSelectedLimit(); };
  picker_.onChange = [this] { ShowSelectedLimit(); };
  auto& list = Item<ui::DropList>(kLimitList);
  // Entries start at 0 without gaps, so an entry's index is the limit itself: a highest limit of 3
  // gives entries 0 to 3. The other methods rely on this when they pass a count to Select or store
  // Selection.
  for (int limit = 0; limit <= highestLimit_; ++limit) list.Add(std::to_string(limit));
  list.onSelect = [this] { OnLimitChosen(); };
}

// Runs on a change of selection and also on a change of the chosen list. An index of -1 leaves the
// drop list with no entry selected.
void CMaxRepeatDlg::ShowSelectedLimit() {
  const auto* cell = SelectedCell<CListBallCountCell>(picker_);
  Item<ui::DropList>(kLimitList).Select(cell ? cell->count : -1);
  Item(kLimitList).Enable(cell != nullptr);
}

void CMaxRepeatDlg::OnLimitChosen() {
  if (auto* cell = SelectedCell<CListBallCountCell>(picker_))
    cell->count = Item<ui::DropList>(kLimitList).Selection();
  picker_.ChosenList().Refresh();
}

CResultSourceDlg::CResultSourceDlg(const EditorContext& context, const CBallGroup& group,
                                   CChooseSource source)
    : Dialog({.width = 434,
              .height = 158,
              .title = texts::kSourceWeightTitle,
              .controls =
                  {{kWeightLabel, Kind::Label, {120, 71, 56, 10}, texts::kSourceWeight, ui::kRightAligned},
                   {kWeightEdit, Kind::Edit, {180, 69, 36, 14}, {}, ui::kDigitsOnly},
                   {kRaiseBox, Kind::CheckBox, {228, 69, 24, 14}, std::string("+")},
                   {kLowerBox, Kind::CheckBox, {254, 69, 24, 14}, std::string("-")},
                   {kStepLabel, Kind::Label, {280, 71, 72, 10}, texts::kSourceWeightStep, ui::kRightAligned},
                   {kStepEdit, Kind::Edit, {356, 69, 36, 14}, {}, ui::kDigitsOnly},
                   {kFiltersButton, Kind::Button, {409, 67, 18, 18}},
                   {ui::kIdOk, Kind::Button, {135, 137, 50, 14}, texts::kSourceWeightOk},
                   {ui::kIdCancel, Kind::Button, {249, 137, 50, 14}, texts::kSourceWeightCancel}}}),
      context_(context),
      source_(std::move(source)) {
  // Here a number can be chosen more than once and the order counts. Each occurrence is a cell of
  // its own, with its own values.
  picker_.keepsOrder = picker_.allowsRepeats = true;
  picker_.limit = group.GetBallCount() * group.GetChooseBallCount();
  picker_.makeChosenCell = [this, &group](int number) {
    return std::make_unique<CListSourceBallCell>(
        CSourceBall{.number = number, .p0 = IsFixed() ? kNoWeight : 1}, group);
  };
  // Starts with nothing chosen and appends the cells one by one, because a plain list of numbers
  // could not carry what each ball holds besides its number.
  picker_.FillBalls(group, {});
  // The ball is taken by value, so kNoWeight goes into the cell and not into source_.
  for (CSourceBall ball : source_.balls) {
    if (IsFixed()) ball.p0 = kNoWeight;
    picker_.ChosenList().Model().Append(std::make_unique<CListSourceBallCell>(ball, group));
  }
}

// Starts from a copy, so the kind, count, positions and filters carry over and only the balls are
// collected again, in the order of the cells. For a fixed source only the number is taken, which
// keeps kNoWeight from leaving the dialog.
CChooseSource CResultSourceDlg::Result() const {
  CChooseSource result = source_;
  result.balls.Clear();
  for (const auto& item : picker_.ChosenList().Model().Items()) {
    const CSourceBall& ball = item->GetPainter<CListSourceBallCell>()->ball;
    result.balls.Append(IsFixed() ? CSourceBall{ball.number} : ball);
  }
  return result;
}

void CResultSourceDlg::OnInitDialog() {
  picker_.Create(*this, {.chosen = {7, 7, 420, 55},
                         .available = {7, 91, 420, 38},
                         .add = {30, 67, 18, 18},
                         .remove = {70, 67, 18, 18}});
  picker_.ChosenList().Model().onSelectionChanged = [this](CSimpleListItem*) { ShowSelectedWeight(); };
  // Adding or removing a number can leave nothing selected, and the inputs then go back to the
  // defaults. If a cell is still selected, they are left as they are.
  picker_.onChange = [this] {
    if (picker_.ChosenList().Model().SelectedItems().empty()) ShowDefaultWeight();
  };
  Item<ui::Button>(kFiltersButton).SetIcon(ui::Icon::Funnel);
  OnClick(kFiltersButton, [this] { OnSourceFilters(); });
  for (const int edit : {kWeightEdit, kStepEdit}) Item(edit).onKillFocus = [this] { ApplyWeight(); };
  for (const int box : {kRaiseBox, kLowerBox}) Item<ui::CheckBox>(box).onClick = [this] { ApplyWeight(); };
  for (const int label : {kWeightLabel, kStepLabel}) Item(label).Show(!IsFixed());
  for (const int input : {kWeightEdit, kRaiseBox, kLowerBox, kStepEdit}) Item(input).Show(!IsFixed());
  ShowDefaultWeight();
}

// Enter can act while the focus is still in an edit box, before onKillFocus has stored the typed
// value, so it is stored here.
void CResultSourceDlg::OnDialogKey(ui::Key key) {
  if (key == ui::Key::Enter) ApplyWeight();
}

void CResultSourceDlg::ShowSelectedWeight() {
  const auto* cell = SelectedCell<CListSourceBallCell>(picker_);
  SetItemText(kWeightEdit, cell ? std::to_string(cell->ball.p0) : "");
  SetItemText(kStepEdit, cell ? std::to_string(cell->ball.p1) : "");
  Item<ui::CheckBox>(kRaiseBox).SetChecked(cell && cell->ball.a);
  Item<ui::CheckBox>(kLowerBox).SetChecked(cell && cell->ball.s);
  for (const int input : {kWeightEdit, kRaiseBox, kLowerBox, kStepEdit}) Item(input).Enable(cell != nullptr);
}

// With nothing selected, the disabled inputs say what an added number gets.
void CResultSourceDlg::ShowDefaultWeight() {
  // The order matters: this call disables and blanks the inputs, and would wipe the defaults if it
  // came after them. The 1 matches what makeChosenCell gives an added number when the source is
  // not fixed.
  ShowSelectedWeight();
  SetItemText(kWeightEdit, "1");
  SetItemText(kStepEdit, "0");
}

// Writes all four inputs to the cell, whichever of them changed. Cells of a fixed source are
// skipped and keep kNoWeight.
void CResultSourceDlg::ApplyWeight() {
  auto* cell = SelectedCell<CListSourceBallCell>(picker_);
  if (!cell || IsFixed()) return;
  cell->ball.p0 = ToInt(ItemText(kWeightEdit));
  cell->ball.p1 = ToInt(ItemText(kStepEdit));
  cell->ball.a = Item<ui::CheckBox>(kRaiseBox).IsChecked();
  cell->ball.s = Item<ui::CheckBox>(kLowerBox).IsChecked();
  picker_.ChosenList().Refresh();
}

// Accepted filters go into the dialog's own source_ and reach the caller through Result, so
// cancelling the source dialog drops them too.
void CResultSourceDlg::OnSourceFilters() {
  CSourceFilterListDlg dialog(context_, FunctionListKind::SchemeSource, source_.sourceFilters);
  if (dialog.DoModal(this) == ui::kIdOk) source_.sourceFilters = dialog.Filters();
}

}  // namespace zorvane
