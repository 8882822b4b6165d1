#pragma once

#include <string>
#include <vector>

#include "datawindow/bars/panel.h"

namespace zorvane {

struct FlatButton {
  std::string caption;
  int commandId = 0;
  bool enabled = true;
  bool visible = true;
  bool separator = false;
  ui::Rect face{};  // Its edges are drawn on this; the pointer counts strictly inside it.
};

// A strip of buttons that rise under the pointer and act when they are released with the pointer inside.
class FlatButtonStrip : public Strip {
 public:
  static constexpr int kNoButton = -1;

  const std::vector<FlatButton>& Buttons() const { return buttons; }
  // It may open a dialog, or delete the strip.
  virtual void OnButton(int index) = 0;

 protected:
  using Strip::Strip;

  virtual void OnHot(int /*index*/) {}
  // True for a button that has acted when it was pressed, and so does not when it is released.
  virtual bool ActsOnPress(int /*index*/) const { return false; }

  // The button under the pointer, or the one that is held.
  int HotButton() const { return hotButton_; }
  bool IsPressedInside() const { return pressed_ && inside_; }
  // Where the picture or caption of a button has moved to.
  ui::Point ContentShift(int index) const;
  void DrawEdges(ui::Canvas& canvas) const;
  void EnableButton(int index, bool enabled);

  void OnMouseMove(const ui::MouseEvent& event) override { FollowPointer(event.position); }
  void OnMouseLeave() override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnMouseUp(const ui::MouseEvent& event) override;
  void OnCaptureLost() override { LetGo(true); }

  std::vector<FlatButton> buttons;

 private:
  int HitTest(ui::Point point) const;
  void FollowPointer(ui::Point point);
  void LetGo(bool act);

  int hotButton_ = kNoButton;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace zorvane
