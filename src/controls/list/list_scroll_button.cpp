/*
 * Paints a framed button in the colour of its state, with a black triangle that points along
 * `direction`.
 */
#include "controls/list/list_scroll_button.h"

namespace zorvane {
namespace {

constexpr ui::Color kFrame = 0xE5B29C;
constexpr ui::Color kNormalFill = 0xFBCEB6;
constexpr ui::Color kHotFill = 0xFEEAD2;
constexpr ui::Color kPressedFill = 0xF19C75;

}  // namespace

void CListScrollButton::Draw(ui::Canvas& canvas, State state) const {
  if (area.IsEmpty()) return;
  canvas.DrawRect(area, kFrame,
                  state == State::Pressed ? kPressedFill
                  : state == State::Hot   ? kHotFill
                                          : kNormalFill);
  const ui::Point centre = area.Center();
  // An area of 20 by 40 at the origin gets its tip at (5, 20) for -1 or (15, 20) for 1, and its
  // base from (10, 8) to (10, 32).
  const ui::Rect reach = area.Inset(area.Width() / 4, area.Height() / 5);
  const ui::Point arrow[] = {
      {direction < 0 ? reach.left : reach.right, centre.y}, {centre.x, reach.top}, {centre.x, reach.bottom}};
  canvas.DrawPolygon(arrow, ui::kBlack, ui::kBlack);
}

}  // namespace zorvane
