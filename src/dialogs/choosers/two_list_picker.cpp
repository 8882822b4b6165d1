#include "dialogs/choosers/two_list_picker.h"

#include "controls/list/list_cells.h"
#include "model/lottery/ball_model.h"

namespace zorvane {

CellMaker NumberCells() {
  return [](int number) { return std::make_unique<CListNumberCell>(number); };
}

CellMaker BallCells(const CBallGroup& group) {
  return [&group](int number) { return std::make_unique<CListBallCell>(number, group); };
}

void ShowCells(CSimpleListView& list, std::span<const int> numbers, const CellMaker& makeCell) {
  list.Model().RemoveAll();
  for (const int number : numbers) list.Model().Append(makeCell(number));
  list.Refresh();
}

void TwoListPicker::Create(ui::Window& dialog, const Places& places) {
  const auto seat = [&dialog](auto& control, ControlId id, const ui::Place& place) {
    control.SetId(id);
    control.Create(&dialog);
    control.SetBounds(ui::ToPixels(place));
  };
  seat(chosen_, kChosenList, places.chosen);
  seat(add_, kAddButton, places.add);
  seat(remove_, kRemoveButton, places.remove);
  seat(available_, kAvailableList, places.available);
  add_.SetIcon(ui::Icon::MoveUp);
  add_.onClick = [this] { OnAdd(); };
  remove_.SetIcon(ui::Icon::MoveDown);
  remove_.onClick = [this] { OnRemove(); };
  dialog.OrderTabStopsByPlace();
}

void TwoListPicker::EnableButtons(bool enable) {
  add_.Enable(enable);
  remove_.Enable(enable);
}

void TwoListPicker::Fill(std::span<const int> candidates, std::span<const int> chosen, CellMaker makeCell) {
  makeCell_ = std::move(makeCell);
  chosen_.dragReorder = keepsOrder;
  chosen_.Model().RemoveAll();
  available_.Model().RemoveAll();
  for (const int number : candidates) available_.Model().Add(number, makeCell_(number));
  for (const int number : chosen) {
    if (HoldsNumber(candidates, number)) Choose(number);
  }
  Refresh();
}

void TwoListPicker::FillBalls(const CBallGroup& group, std::span<const int> chosen) {
  Fill(group.Numbers(), chosen, BallCells(group));
}

void TwoListPicker::Highlight(std::span<const int> numbers) {
  for (CSimpleListModel* model : {&chosen_.Model(), &available_.Model()}) {
    model->ClearSelection();
    for (const auto& item : model->Items()) {
      if (HoldsNumber(numbers, item->GetNumber())) model->Select(item.get());
    }
  }
  Refresh();
}

void TwoListPicker::Choose(int number) {
  auto cell = (makeChosenCell ? makeChosenCell : makeCell_)(number);
  if (keepsOrder) {
    chosen_.Model().Append(std::move(cell));
  } else {
    chosen_.Model().Add(number, std::move(cell));
  }
  if (!allowsRepeats) available_.Model().Delete(available_.Model().FindById(number));
}

void TwoListPicker::OnAdd() {
  const std::vector<CSimpleListItem*> selected = available_.Model().SelectedItems();
  if (selected.empty() || chosen_.Model().GetCount() >= limit) return;
  for (const CSimpleListItem* item : selected) Choose(item->GetNumber());
  Changed();
}

void TwoListPicker::OnRemove() {
  const std::vector<CSimpleListItem*> selected = chosen_.Model().SelectedItems();
  if (selected.empty()) return;
  for (CSimpleListItem* item : selected) {
    // Refused when the number is available already.
    available_.Model().Add(item->GetNumber(), makeCell_(item->GetNumber()));
    chosen_.Model().Delete(item);
  }
  Changed();
}

void TwoListPicker::Refresh() {
  chosen_.Refresh();
  available_.Refresh();
}

void TwoListPicker::Changed() {
  Refresh();
  if (onChange) onChange();
}

}  // namespace zorvane
