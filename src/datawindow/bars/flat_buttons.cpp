#include "datawindow/bars/flat_buttons.h"

namespace zorvane {

int FlatButtonStrip::HitTest(ui::Point point) const {
  for (int index = 0; index < std::ssize(buttons); ++index) {
    const FlatButton& button = buttons[index];
    if (!button.separator && button.enabled && button.face.StrictlyContains(point)) return index;
  }
  return kNoButton;
}

ui::Point FlatButtonStrip::ContentShift(int index) const {
  return index == hotButton_ && IsPressedInside() ? ui::Point{1, 1} : ui::Point{};
}

void FlatButtonStrip::DrawEdges(ui::Canvas& canvas) const {
  if (!inside_) return;
  canvas.DrawBevel(buttons[hotButton_].face, pressed_ ? ui::kGray : ui::kWhite,
                   pressed_ ? ui::kWhite : ui::kGray);
}

void FlatButtonStrip::EnableButton(int index, bool enabled) {
  buttons[index].enabled = enabled;
  if (!enabled && index == hotButton_) LetGo(false);
}

void FlatButtonStrip::FollowPointer(ui::Point point) {
  const int hit = HitTest(point);
  const int hot = pressed_ ? hotButton_ : hit;
  const bool inside = hit != kNoButton && hit == hot;
  if (hot == hotButton_ && inside == inside_) return;
  hotButton_ = hot;
  inside_ = inside;
  if (inside && !pressed_) OnHot(hot);
  Invalidate();
}

void FlatButtonStrip::OnMouseLeave() {
  if (!pressed_) LetGo(false);
}

void FlatButtonStrip::OnMouseDown(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left) return;
  FollowPointer(event.position);
  pressed_ = hotButton_ != kNoButton;
  Invalidate();
  if (pressed_ && ActsOnPress(hotButton_)) OnButton(hotButton_);
}

void FlatButtonStrip::OnMouseUp(const ui::MouseEvent& event) {
  if (event.button == ui::MouseButton::Left) LetGo(!ActsOnPress(hotButton_));
}

void FlatButtonStrip::LetGo(bool act) {
  const int clicked = act && IsPressedInside() ? hotButton_ : kNoButton;
  hotButton_ = kNoButton;
  pressed_ = inside_ = false;
  Invalidate();
  if (clicked != kNoButton) OnButton(clicked);
}

}  // namespace zorvane
