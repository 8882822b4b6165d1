/*
 * Fills the client area with the frame colour and then covers all but its left, top and bottom
 * edges to leave a bracket, and hands the tip text to the window on creation.
 */
#include "controls/tip/wnd_tip.h"

#include "ui/canvas.h"
#include "ui/help.h"

namespace zorvane {
namespace {

constexpr int kBarWidth = 4;
constexpr int kLineHeight = 2;

}  // namespace

CWndTip::CWndTip(ui::Color frameColour, std::string_view tipText, std::string_view helpTopic,
                 std::filesystem::path installRoot)
    : frameColour_(frameColour),
      tipText_(tipText),
      helpTopic_(helpTopic),
      installRoot_(std::move(installRoot)) {}

bool CWndTip::OnCreate() {
  SetToolTip(tipText_);
  return true;
}

void CWndTip::OnPaint(ui::Canvas& canvas) {
  const ui::Rect client = ClientRect();
  canvas.FillRect(client, frameColour_);
  // This fill reaches the right edge, so the frame colour stays as a bar 4 wide on the left and
  // strips 2 high at the top and bottom.
  canvas.FillRect({kBarWidth, kLineHeight, client.right, client.bottom - kLineHeight}, ui::kButtonFace);
}

void CWndTip::OnDoubleClick(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left || helpTopic_.empty() || installRoot_.empty()) return;
  ui::ShowHelp(this, installRoot_, helpTopic_);
}

}  // namespace zorvane
