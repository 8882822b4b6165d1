/*
 * Draws one line of text in its colour, and on a notice of the current record builds a new line
 * from the record's fields.
 */
#include "datawindow/frame/title_strip.h"

#include "datawindow/frame/messages.h"
#include "ui/canvas.h"

namespace zorvane {
namespace {

std::string Describe(const CurrentRecord& record) {
  std::string text(record.objectName);
  // An object name "Order", a name "Smith" and a key "17" give "Order: Smith [17]"; an empty key
  // leaves the brackets out.
  text.append(": ").append(record.name);
  if (!record.key.empty()) text.append(" [").append(record.key).append("]");
  return text;
}

}  // namespace

CIDataWindowCntCmdMsgInf::CIDataWindowCntCmdMsgInf(std::string_view text, ui::Color textColor,
                                                   ui::Color background)
    : text_(text), textColor_(textColor) {
  SetBackground(background);
}

void CIDataWindowCntCmdMsgInf::SetText(std::string_view text) {
  text_ = text;
  // Only OnPaint draws the text, so without this the old one would stay visible.
  Invalidate();
}

void CIDataWindowCntCmdMsgInf::OnPaint(ui::Canvas& canvas) {
  const ui::Rect client = ClientRect();
  canvas.DrawTextIn({12, 2, client.right - 4, client.bottom - 2}, text_, textColor_);
}

ui::LResult CIDataWindowCntCmdMsgInf::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  if (message == msg::kCurrentRecord) SetText(Describe(msg::kCurrentRecord.From(wParam, lParam)));
  return 0;
}

}  // namespace zorvane
