#include "datawindow/bars/log_filter_bar.h"

#include "datawindow/frame/messages.h"
#include "platform/clock.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "ui/canvas.h"

namespace zorvane {
namespace {

constexpr int kFirstLabelLeft = 12;
constexpr int kFieldGap = 6;
constexpr int kRightMargin = 4;
constexpr int kFrameWidth = 2;
constexpr ui::Color kInnerShadow = ui::Rgb(212, 208, 200);

// The white ground is the frame's outer edge at the bottom and on the right.
void PaintSunkenFrame(ui::Canvas& canvas, ui::Size size) {
  const auto [right, bottom] = size;
  canvas.DrawLine({0, 0}, {0, bottom - 1}, ui::kGray);
  canvas.DrawLine({0, 0}, {right - 1, 0}, ui::kGray);
  canvas.DrawLine({1, 0}, {1, bottom - 2}, kInnerShadow);
  canvas.DrawLine({0, bottom - 2}, {right - 1, bottom - 2}, ui::kSilver);
  canvas.DrawLine({right - 2, 0}, {right - 2, bottom}, ui::kSilver);
}

}  // namespace

CIDataWindowCntCommandToolEx::CIDataWindowCntCommandToolEx()
    : DataWindow(kLogFilterBarIid),
      fields_{{{"日期:"_gbk, 70},
               {"IP地址:"_gbk, 100},
               {"客户软件:"_gbk, 100},
               {"用户标识:"_gbk, 60},
               {"命令包含:"_gbk, 80},
               {"命令内容包含:"_gbk, 80}}} {
  SetBackground(ui::kWhite);
  Editor(kDate).limits = {.kind = CellKind::DateTime, .minimum = CellLimits::kDateOnly};
  Editor(kDate).startText = FormatDate(LocalNow());
}

bool CIDataWindowCntCommandToolEx::OnCreate() {
  for (Field& field : fields_) {
    if (!field.editor.Create(this)) return false;
    field.editor.SetText(field.editor.startText);
  }
  return true;
}

void CIDataWindowCntCommandToolEx::OnSize(ui::Size client) {
  const ui::Rect band{0, kFrameWidth, client.width - kRightMargin, client.height - kFrameWidth};
  int x = kFirstLabelLeft;
  for (Field& field : fields_) {
    const ui::Size text = ui::MeasureText(field.label);
    const ui::Rect label = ui::Rect::At({x, band.Centered(text).top}, text);
    const ui::Rect editor = ui::Rect::At(label.right, label.top, field.editorWidth, text.height);
    field.labelBox = label.Intersection(band);
    const ui::Rect shown = editor.Intersection(band);
    if (!shown.IsEmpty()) field.editor.SetBounds(shown);
    field.editor.Show(!shown.IsEmpty());
    x = editor.right + kFieldGap;
  }
  Invalidate();
}

void CIDataWindowCntCommandToolEx::OnPaint(ui::Canvas& canvas) {
  PaintSunkenFrame(canvas, ClientRect().Extent());
  for (const Field& field : fields_) {
    if (!field.labelBox.IsEmpty()) canvas.DrawTextIn(field.labelBox, field.label, ui::kBlue);
  }
}

ui::LResult CIDataWindowCntCommandToolEx::OnMessage(unsigned message, ui::WParam wParam, ui::LParam) {
  const bool enter = message == kCellEditKeyMessage && static_cast<ui::Key>(wParam) == ui::Key::Enter;
  if (enter || message == kCellEditFocusLostMessage) Apply();
  return 0;
}

void CIDataWindowCntCommandToolEx::Apply() {
  bool changed = false;
  std::string values;
  for (Field& field : fields_) {
    CCellEdit& editor = field.editor;
    editor.ValidateText(true);
    changed |= editor.Text() != editor.startText;
    editor.startText = editor.Text();
    values.append(Trim(ReplaceAll(editor.startText, "&", ""))).append("&");
  }
  if (changed) msg::kSetLogFilter.SendToParent(*this, values);
}

}  // namespace zorvane
