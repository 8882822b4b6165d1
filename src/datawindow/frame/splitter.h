#pragma once

#include <functional>
#include <optional>

#include "datawindow/frame/data_window.h"

namespace zorvane {

// The gap between two children, and how far it can be moved.
struct Splitter {
  // The bar's right and bottom edges count, and a bar that cannot move is never hit.
  bool IsHitBy(ui::Point point) const;

  ui::Axis axis = ui::Axis::Horizontal;  // The one along which it moves.
  ui::Rect bar;
  int roomBefore = 0;
  int roomAfter = 0;
  std::function<void(int offset)> move;  // Changes the sizes that the next layout starts from.
};

// Shows the cursor and the tracker of a window's splitters. `under` is the one under the pointer.
class SplitterDrag {
 public:
  // `window` is the one whose splitters it drags, and owns it.
  explicit SplitterDrag(ui::Window& window) : window_(window) {}

  void Press(ui::Point point, std::optional<Splitter> under);
  void Move(ui::Point point, const std::optional<Splitter>& under);
  // The pointer has gone over a child, which must not take on the cursor.
  void Leave();
  // True when it has moved a splitter.
  bool Finish();

 private:
  void ShowCursorFor(const std::optional<Splitter>& splitter);

  ui::Window& window_;
  std::optional<Splitter> dragged_;
  ui::Point pressPoint_;
  int offset_ = 0;
};

// A parent whose children the user resizes by dragging the gaps between them.
template <class Interface>
class SplitWindow : public DataWindowOf<Interface> {
 public:
  using DataWindowOf<Interface>::DataWindowOf;

 protected:
  virtual std::optional<Splitter> HitTestSplitter(ui::Point point) = 0;

  void OnSize(ui::Size /*client*/) override { this->Relayout(); }
  void OnMouseDown(const ui::MouseEvent& event) override {
    if (event.button == ui::MouseButton::Left) drag_.Press(event.position, HitTestSplitter(event.position));
  }
  void OnMouseMove(const ui::MouseEvent& event) override {
    drag_.Move(event.position, HitTestSplitter(event.position));
  }
  void OnMouseLeave() override { drag_.Leave(); }
  void OnMouseUp(const ui::MouseEvent& event) override {
    if (event.button == ui::MouseButton::Left) EndDrag();
  }
  void OnCaptureLost() override { EndDrag(); }

 private:
  void EndDrag() {
    if (drag_.Finish()) this->Relayout();
  }

  SplitterDrag drag_{*this};
};

}  // namespace zorvane
