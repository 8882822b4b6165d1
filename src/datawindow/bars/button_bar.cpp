#include "datawindow/bars/button_bar.h"

#include "datawindow/frame/messages.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

constexpr int kHeight = 40;
constexpr int kFirstButtonLeft = 8;
constexpr int kButtonTop = 10;
constexpr int kButtonBottom = 30;
constexpr int kCaptionMargins = 12;
constexpr int kSeparatorWidth = 8;
constexpr int kButtonGap = 6;
constexpr std::size_t kMaxButtons = 16;
constexpr std::size_t kMaxCaptionLength = 35;
constexpr ui::Color kDisabledCaption = ui::Rgb(168, 168, 168);
constexpr ui::Color kFixedBarFace = ui::Rgb(212, 208, 200);

constexpr PrivateMessage<> kFixedBarMessages[] = {msg::kBarReload, msg::kBarAdd,    msg::kBarDelete,
                                                  msg::kBarSave,   msg::kBarCancel, msg::kBarButton5,
                                                  msg::kBarButton6};

}  // namespace

CIDataWindowCntInformation::CIDataWindowCntInformation(const CBackgroundSet* background, int gap)
    : FlatButtonStrip(kButtonBarIid, background, kHeight), gap_(gap) {}

bool CIDataWindowCntInformation::OnCreate() {
  LayoutButtons();
  return true;
}

void CIDataWindowCntInformation::LayoutButtons() {
  int x = kFirstButtonLeft;
  for (FlatButton& button : buttons) {
    if (!button.visible) continue;
    const int width =
        button.separator ? kSeparatorWidth : ui::MeasureText(button.caption).width + kCaptionMargins;
    button.face = {x + 1, kButtonTop, x + width - 1, kButtonBottom};
    x += width + gap_;
  }
}

void CIDataWindowCntInformation::PaintButtons(ui::Canvas& canvas, ui::Color ground) const {
  Fill(canvas, ClientRect(), kPanelBackground, ground);
  canvas.DrawRect(ClientRect(), ui::kGray);
  for (int index = 0; index < std::ssize(buttons); ++index) {
    const FlatButton& button = buttons[index];
    if (button.separator || !button.visible) continue;
    const ui::Point shift = ContentShift(index);
    canvas.DrawTextIn(button.face.Moved(shift.x, shift.y), button.caption,
                      button.enabled ? ui::kBlack : kDisabledCaption, ui::Align::Center);
  }
  DrawEdges(canvas);
}

CIDataWindowCntInformation0::CIDataWindowCntInformation0() {
  buttons = {{"刷新"_gbk, 41619},
             {"添加"_gbk, 41620},
             {"删除"_gbk, 41621},
             {"保存修改"_gbk, 41622, false, false},
             {"取消修改"_gbk, 41623, false, false},
             {"过滤"_gbk, 41574, false, false},
             {"查找"_gbk, 41575, false, false}};
}

void CIDataWindowCntInformation0::OnButton(int index) {
  if (index >= 0 && index < std::ssize(kFixedBarMessages)) kFixedBarMessages[index].SendToParent(*this);
}

void CIDataWindowCntInformation0::PaintContent(ui::Canvas& canvas) { PaintButtons(canvas, kFixedBarFace); }

CIDataWindowCntInformationEx::CIDataWindowCntInformationEx(const CBackgroundSet* background)
    : CIDataWindowCntInformation(background, kButtonGap) {}

bool CIDataWindowCntInformationEx::AddButton(FlatButton button) {
  if (buttons.size() == kMaxButtons || button.caption.size() > kMaxCaptionLength) return false;
  buttons.push_back(std::move(button));
  return true;
}

void CIDataWindowCntInformationEx::OnButton(int index) {
  if (index < 0 || index >= std::ssize(buttons)) return;
  msg::kButton.SendToParent(*this, buttons[index].commandId - kFirstCommandId);
}

}  // namespace zorvane
