/*
 * Shows one ball group's repeat limits, positions and number sources, and writes each edit back as
 * code to the group's column. An edit changes the settings, rebuilds the rows it affects and ends
 * in RewriteCode, while typed code goes through the parser and refills the page. The position list
 * and the source tree steer each other: choosing positions drops the selected source, and choosing
 * a source selects its positions, with a flag to keep the second from setting off the first.
 */
#include "dialogs/scheme/number_source_page.h"

#include "controls/list/list_cells.h"
#include "controls/tree/tree_images.h"
#include "dialogs/scheme/source_dialogs.h"
#include "model/texts/text_ids.h"

namespace zorvane {
namespace {

using ui::Kind;

void SeatList(CSimpleListView& list, ui::Window& page, int id, const ui::Place& place) {
  list.SetId(id);
  list.Create(&page);
  list.SetBounds(ui::ToPixels(place));
}

}  // namespace

CNumberSourcePage::CNumberSourcePage(EditedScheme& edited, const CBallGroup& group)
    : CodePage(edited.Context(),
               {{0, Kind::Label, {3, 3, 200, 10}, texts::kRepeatLimitsHeading},
                {0, Kind::Label, {3, 66, 200, 10}, texts::kSourcesHeading},
                {kFixedButton, Kind::Button, {3, 123, 70, 14}, texts::kSetFixed},
                {kActiveButton, Kind::Button, {79, 123, 70, 14}, texts::kSetActive},
                {kModifyButton, Kind::Button, {376, 143, 48, 14}, texts::kSourceModify},
                {kDeleteButton, Kind::Button, {376, 163, 48, 14}, texts::kSourceDelete},
                {kCodeEdit, Kind::Edit, {3, 347, 369, 14}},
                {kViewEncodingButton, Kind::Button, {376, 347, 48, 14}, texts::kSourceViewEncoding}}),
      edited_(edited),
      group_(group),
      settings_(edited.SourcesOf(group)) {}

void CNumberSourcePage::OnInitDialog() {
  CodePage::OnInitDialog();
  SeatList(repeats_, *this, kRepeatList, {3, 15, 421, 44});
  SeatList(positions_, *this, kPositionList, {3, 78, 421, 40});
  sources_.Root().SetImageList(NumberSourceTreeImages());
  sources_.Seat(*this, {3, 143, 369, 199});
  sources_.onSelect = [this] { OnSourceSelected(); };
  OnClick(kFixedButton, [this] { OnSetNumbers(SourceKind::Fixed); });
  OnClick(kActiveButton, [this] { OnSetNumbers(SourceKind::Weighted); });
  OnClick(kModifyButton, [this] { OnModifySource(); });
  OnClick(kDeleteButton, [this] { OnDeleteSource(); });
  ShowCode(edited_.GetColumn(group_.GetColumnName(0)));
  Refill();
}

void CNumberSourcePage::ApplyCodeText(const std::string& code) {
  edited_.SetColumn(group_.GetColumnName(0), code);
  sources_.Root().RemoveAllChildren();  // The rows point to the sources that the parse replaces.
  edited_.ParseColumn(group_.GetColumnName(0));
  Refill();
}

// Both lists report through one message: wParam tells the list and the event, and lParam carries
// the cell. The cell can be null, so a double click on the position list is passed on only when
// there is one.
ui::LResult CNumberSourcePage::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  if (message != kControlMessage) return 0;
  const auto [list, event] = ControlNotice::From(wParam);
  if (list == kRepeatList && event == ControlEvent::DoubleClick) OnEditRepeatLimits();
  if (list != kPositionList) return 0;
  const auto* cell = reinterpret_cast<const CSimpleListItem*>(lParam);
  if (event == ControlEvent::Selection) OnPositionSelected();
  if (event == ControlEvent::DoubleClick && cell) OnPositionDoubleClick(cell->GetNumber());
  return 0;
}

// Positions run from 1 to the number of balls the group chooses, so a group that chooses 6 gets
// cells 1 to 6. UpdateButtons comes last because it reads the selections that the refill has just
// emptied.
void CNumberSourcePage::Refill() {
  ShowSources(0);
  ShowRepeatLimits();
  positions_.Model().RemoveAll();
  for (int position = 1; position <= group_.GetChooseBallCount(); ++position) {
    positions_.Model().Append(std::make_unique<CListPositionCell>(position, group_, settings_));
  }
  positions_.Refresh();
  UpdateButtons();
}

void CNumberSourcePage::ShowRepeatLimits() {
  repeats_.Model().RemoveAll();
  for (const auto& [number, limit] : settings_.repeatLimits) {
    repeats_.Model().Add(number, std::make_unique<CListBallCountCell>(number, group_, limit));
  }
  repeats_.Refresh();
}

// Needed after every change to the source vector, since adding or erasing can move the sources
// that the rows point to. All rows are therefore made anew, not just the changed one.
void CNumberSourcePage::ShowSources(int selected) {
  sources_.Root().RemoveAllChildren();
  for (CChooseSource& source : settings_.sources) {
    // The row's text is kept in the source itself, which is why the loop needs mutable access
    // although the row gets a const pointer.
    source.displayText = WriteNumberSource(source, true);
    const int image = source.kind == SourceKind::Fixed ? kImageFixedSource : kImageActiveSource;
    DialogTree::AppendRow(sources_.Root(), MakeRow<CTreeListNumberSourceItem>(&std::as_const(source), image));
  }
  sources_.Select(sources_.Root().GetChild(selected));
}

void CNumberSourcePage::RewriteCode() {
  const std::string code = WriteNumberSources(settings_);
  edited_.SetColumn(group_.GetColumnName(0), code);
  ShowCode(code);
}

// The first source holding the position wins. With sources on positions {1, 2} and {3}, position 3
// gives 2 and position 4 gives 0.
int CNumberSourcePage::SourceOfPosition(int position) const {
  for (int number = 1; const CChooseSource& source : settings_.sources) {
    if (source.positions.CountOf(position) > 0) return number;
    ++number;
  }
  return 0;
}

// Source 0 selects all free positions. While the flag is set, OnPositionSelected does nothing;
// otherwise a selection event raised in here would deselect the source whose positions are being
// shown.
void CNumberSourcePage::SelectPositionsOf(int source) {
  CSimpleListModel& cells = positions_.Model();
  selectingPositions_ = true;
  cells.ClearSelection();
  for (const auto& cell : cells.Items()) {
    if (SourceOfPosition(cell->GetNumber()) == source) cells.Select(cell.get());
  }
  selectingPositions_ = false;
  positions_.Refresh();
}

// One position that has a source empties the whole result instead of being skipped: with 2 taken,
// selecting 1, 2 and 3 gives none, and the buttons for a new source are disabled.
std::vector<int> CNumberSourcePage::SelectedFreePositions() const {
  std::vector<int> selected;
  for (const CSimpleListItem* cell : positions_.Model().SelectedItems()) {
    if (SourceOfPosition(cell->GetNumber()) != 0) return {};
    selected.push_back(cell->GetNumber());
  }
  return selected;
}

void CNumberSourcePage::UpdateButtons() {
  for (const int button : {kFixedButton, kActiveButton})
    Item(button).Enable(!SelectedFreePositions().empty());
  for (const int button : {kModifyButton, kDeleteButton}) Item(button).Enable(sources_.Selected() != nullptr);
}

void CNumberSourcePage::OnEditRepeatLimits() {
  CMaxRepeatDlg dialog(group_, settings_);
  if (dialog.DoModal(this) != ui::kIdOk) return;
  settings_.repeatLimits.Assign(dialog.Limits());
  ShowRepeatLimits();  // The positions and the source stay selected.
  RewriteCode();
}

void CNumberSourcePage::OnPositionSelected() {
  if (!selectingPositions_) sources_.Select(nullptr);
}

// The positions are selected here and not left to OnSourceSelected, which does not touch them when
// no source is selected. A double click on a free position thus selects all the free ones.
void CNumberSourcePage::OnPositionDoubleClick(int position) {
  SelectPositionsOf(SourceOfPosition(position));
  sources_.Select(sources_.Root().GetChild(SourceOfPosition(position)));
}

// Leaving the positions alone when no source is selected lets the user's own choice survive the
// deselection in OnPositionSelected.
void CNumberSourcePage::OnSourceSelected() {
  if (sources_.Selected()) SelectPositionsOf(sources_.SelectedPosition());
  UpdateButtons();
}

void CNumberSourcePage::OnSetNumbers(SourceKind kind) {
  const std::vector<int> positions = SelectedFreePositions();
  if (positions.empty()) return;
  // The count starts as the number of positions, so choosing positions 2 and 5 gives a count of 2.
  // The source joins the settings only after OK.
  CChooseSource source{.kind = kind, .count = static_cast<int>(positions.size())};
  source.positions.Assign(positions);
  CResultSourceDlg dialog(edited_.Context(), group_, std::move(source));
  if (dialog.DoModal(this) != ui::kIdOk) return;
  settings_.sources.push_back(dialog.Result());
  ShowSources(static_cast<int>(settings_.sources.size()));
  RewriteCode();
}

void CNumberSourcePage::OnModifySource() {
  const int selected = sources_.SelectedPosition();
  if (selected == 0) return;
  CResultSourceDlg dialog(edited_.Context(), group_, settings_.sources[selected - 1]);
  if (dialog.DoModal(this) != ui::kIdOk) return;
  settings_.sources[selected - 1] = dialog.Result();
  ShowSources(selected);
  RewriteCode();
}

// Its positions stay selected, ready for another source.
void CNumberSourcePage::OnDeleteSource() {
  const int selected = sources_.SelectedPosition();
  if (selected == 0) return;
  // Tree positions count from 1, so source 2 is erased at index 1. The sources behind it each move
  // down by one number.
  settings_.sources.erase(settings_.sources.begin() + (selected - 1));
  ShowSources(0);
  positions_.Refresh();
  RewriteCode();
}

}  // namespace zorvane
