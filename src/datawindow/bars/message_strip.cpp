#include "datawindow/bars/message_strip.h"

#include "datawindow/frame/messages.h"

namespace zorvane {
namespace {

constexpr int kHeight = 24;
constexpr int kMargin = 2;
constexpr int kTextLeft = 10;

}  // namespace

CIDataWindowCntMessage::CIDataWindowCntMessage(const CBackgroundSet* background)
    : Strip(kMessageStripIid, background, kHeight) {}

void CIDataWindowCntMessage::OnPaint(ui::Canvas& canvas) {
  Fill(canvas, ClientRect());
  ui::Rect box = ClientRect().Inset(kMargin);
  box.left = kTextLeft;
  canvas.DrawTextIn(box, text_, ui::kRed);
}

ui::LResult CIDataWindowCntMessage::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  if (message == msg::kShowMessage) {
    text_ = lParam ? msg::kShowMessage.From(wParam, lParam) : "";
    Invalidate();
  }
  return 0;
}

}  // namespace zorvane
