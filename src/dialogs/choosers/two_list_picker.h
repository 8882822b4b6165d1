#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "controls/list/simple_list_view.h"
#include "ui/dialog.h"

namespace zorvane {

class CBallGroup;

using CellMaker = std::function<std::unique_ptr<CSimpleListItemPainter>(int number)>;
CellMaker NumberCells();
// `group` must outlive the cells.
CellMaker BallCells(const CBallGroup& group);
// Replaces the list's cells by one for each number, in that order, and shows them.
void ShowCells(CSimpleListView& list, std::span<const int> numbers, const CellMaker& makeCell);

// The chosen numbers above, the available ones below, and two buttons that move the selected ones between
// them. A dialog holds one as a member; the lists keep their cells after the dialog's window has gone.
class TwoListPicker {
 public:
  // For Window::Id.
  enum ControlId { kChosenList = 1067, kAddButton = 1068, kAvailableList = 1069, kRemoveButton = 1070 };

  struct Places {
    ui::Place chosen;
    ui::Place available;
    ui::Place add;
    ui::Place remove;
  };

  // Set these before filling. By default both lists ascend and a number is in one of them.
  bool keepsOrder = false;     // A chosen number goes to the end, and can be dragged elsewhere.
  bool allowsRepeats = false;  // With `keepsOrder`: a chosen number stays available.
  int limit = std::numeric_limits<int>::max();  // Adding is refused once that many are chosen.
  CellMaker makeChosenCell;                     // For chosen numbers that look different from available ones.

  // A button has moved numbers.
  ui::Handler onChange;

  void Create(ui::Window& dialog, const Places& places);
  void EnableButtons(bool enable);

  // A chosen number that is no candidate is left out.
  void Fill(std::span<const int> candidates, std::span<const int> chosen, CellMaker makeCell);
  void FillBalls(const CBallGroup& group, std::span<const int> chosen);
  void Clear() { Fill({}, {}, {}); }
  // Selects those numbers in both lists, and no others.
  void Highlight(std::span<const int> numbers);

  std::vector<int> Chosen() const { return chosen_.Model().Numbers(); }
  CSimpleListView& ChosenList() { return chosen_; }
  const CSimpleListView& ChosenList() const { return chosen_; }
  CSimpleListView& AvailableList() { return available_; }

 private:
  void Choose(int number);
  void OnAdd();
  void OnRemove();
  void Refresh();
  void Changed();

  CSimpleListView chosen_;
  CSimpleListView available_;
  ui::Button add_;
  ui::Button remove_;
  CellMaker makeCell_;
};

}  // namespace zorvane
