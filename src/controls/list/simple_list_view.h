#pragma once

#include "controls/control_message.h"
#include "controls/list/list_scroll_button.h"
#include "controls/list/simple_list_model.h"
#include "ui/window.h"

namespace zorvane {

// A row of equal cells that scrolls sideways with two arrow buttons. Its host fills `Model()`, before or
// after `Create`, and then calls `Refresh`. The parent gets `kControlMessage` with the item or null for a
// double click and, unless the control id is 0, for every change of the selection, the host's own included.
class CSimpleListView : public ui::Window {
 public:
  static constexpr int kRepeatTimer = 7;

  explicit CSimpleListView(int controlId = 0);

  bool multiSelect = true;   // Ctrl and Shift select several cells.
  bool dragReorder = false;  // A cell can be dragged to another place.

  bool Create(ui::Window* parent);

  CSimpleListModel& Model() { return model_; }
  const CSimpleListModel& Model() const { return model_; }

  // Shows the model as it now is: places the buttons and the row, and repaints.
  void Refresh();
  // Scrolls the cell wholly into view; false for an item that is not in this list.
  bool EnsureVisible(const CSimpleListItem* item);
  // How much of the row lies left of the view.
  int GetScrollPos() const { return -model_.GetScrollOffset().x; }

 protected:
  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseMove(const ui::MouseEvent& event) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnMouseUp(const ui::MouseEvent& event) override;
  void OnDoubleClick(const ui::MouseEvent& event) override;
  void OnMouseLeave() override;
  void OnCaptureLost() override;
  void OnDestroy() override;
  void OnTimer(int id) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;

 private:
  // From the left button going down on the hot button or cell to its release.
  struct Press {
    ui::Point pointer;
    int ticksToRepeat;
    bool markMoved = false;
  };

  void RecalcLayout();
  int GetStep() const { return model_.GetCellSize().width; }
  // The overflow in whole steps.
  int LastScrollPos() const;
  bool CanScroll(int direction) const;
  void ScrollTo(int position);
  void ScrollBy(int distance) { ScrollTo(GetScrollPos() + distance); }

  const CListScrollButton* ButtonAt(ui::Point point) const;
  CListScrollButton::State StateOf(const CListScrollButton& button) const;
  void SetHot(const CListScrollButton* button, CSimpleListItem* item);
  void Hover(ui::Point point);
  // Where holding the press would scroll to: -1, 1, or 0 for nowhere.
  int RepeatDirection() const;
  void FollowDrag();
  void Drop();
  void EndPress();

  void OnSelect(CSimpleListItem* item, bool shift, bool control);
  void OnArrowKey(int direction, bool shift);

  int controlId_;
  CSimpleListModel model_;
  CListScrollButton leftButton_{-1};
  CListScrollButton rightButton_{1};
  const CListScrollButton* hotButton_ = nullptr;  // The hot cell is the model's focus item.
  std::optional<Press> press_;
};

}  // namespace zorvane
