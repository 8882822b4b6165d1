#include "datawindow/bars/navigator.h"

#include <fmt/format.h>

#include <algorithm>

#include "datawindow/frame/messages.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/icons.h"

namespace zorvane {
namespace {

using enum NavigatorButton;

constexpr int kHeight = 22;
constexpr int kButtonSize = 20;
constexpr int kFirstCommandId = 41569;
constexpr int kCounterRightMargin = 22;

constexpr int kTickMilliseconds = 25;
constexpr int kTicksToFirstRepeat = 21;
constexpr int kTicksBetweenRepeats = 3;

constexpr ui::Icon kIcons[] = {ui::Icon::First, ui::Icon::Previous, ui::Icon::Next, ui::Icon::Last,
                               ui::Icon::Plus,  ui::Icon::Minus,    ui::Icon::Edit, ui::Icon::Tick,
                               ui::Icon::Cross, ui::Icon::Reload};
// For the buttons from Add on. Those before it have the numbers of their row moves.
constexpr PrivateMessage<> kCommands[] = {msg::kAddRow, msg::kDeleteRows, msg::kEditRow,
                                          msg::kSave,   msg::kCancel,     msg::kReload};

bool Applies(NavigatorButton button, const NavigatorState& grid) {
  switch (button) {
    case First:
    case Previous:
      return grid.rowCount >= 1 && grid.currentRow != 1;
    case Next:
    case Last:
      return grid.rowCount >= 1 && grid.currentRow < grid.rowCount;
    case Add:
      return grid.canInsert;
    case Delete:
      return grid.canDelete && (grid.currentRow >= 1 || grid.markedRows >= 1);
    case Edit:
      return grid.canUpdate && grid.currentRow >= 1 && grid.rowEditState == 0;
    case Save:
    case Cancel:
      return grid.pendingChanges > 0;
    case Reload:
      break;
  }
  return true;
}

}  // namespace

CIDataWindowCntEditTool::CIDataWindowCntEditTool(const CBackgroundSet* background)
    : FlatButtonStrip(kNavigatorIid, background, kHeight) {
  for (int index = 0; index < std::ssize(kIcons); ++index) {
    buttons.push_back({.caption = CTextTable::GetText(texts::kFirstNavigatorTip + index),
                       .commandId = kFirstCommandId + index,
                       .face = ui::Rect::At(index * kButtonSize, 0, kButtonSize, kButtonSize).Inset(1)});
  }
}

std::string CIDataWindowCntEditTool::Text() const {
  return fmt::format("Record {} of {}", currentRecord_, recordCount_);
}

void CIDataWindowCntEditTool::OnButton(int index) {
  if (index < 0 || index >= std::ssize(buttons)) return;
  const int command = index - static_cast<int>(Add);
  if (command < 0) {
    msg::kMoveRow.SendToParent(*this, static_cast<RowMove>(index));
  } else {
    kCommands[command].SendToParent(*this);
  }
}

bool CIDataWindowCntEditTool::ActsOnPress(int index) const {
  return index == static_cast<int>(Previous) || index == static_cast<int>(Next);
}

void CIDataWindowCntEditTool::OnMouseDown(const ui::MouseEvent& event) {
  FlatButtonStrip::OnMouseDown(event);
  repeatTicks_ = 0;
  if (IsPressedInside() && ActsOnPress(HotButton())) SetTimer(kRepeatTimer, kTickMilliseconds);
}

void CIDataWindowCntEditTool::OnTimer(int id) {
  if (!ActsOnPress(HotButton())) {
    KillTimer(id);
  } else if (IsPressedInside() && ++repeatTicks_ == kTicksToFirstRepeat) {
    repeatTicks_ -= kTicksBetweenRepeats;
    OnButton(HotButton());
  }
}

void CIDataWindowCntEditTool::AskGrid() {
  NavigatorState grid;
  msg::kGetNavigatorState.SendToParent(*this, grid);
  recordCount_ = std::max(grid.rowCount, 0);
  currentRecord_ = std::clamp(grid.currentRow, 0, recordCount_);
  for (int index = 0; index < std::ssize(buttons); ++index) {
    EnableButton(index, Applies(static_cast<NavigatorButton>(index), grid));
  }
}

void CIDataWindowCntEditTool::OnPaint(ui::Canvas& canvas) {
  AskGrid();
  Fill(canvas, ClientRect());
  for (int index = 0; index < std::ssize(buttons); ++index) {
    const ui::Point corner = buttons[index].face.Centered(ui::kIconSize).TopLeft() + ContentShift(index);
    ui::DrawIcon(canvas, kIcons[index], ui::Rect::At(corner, ui::kIconSize), !buttons[index].enabled);
  }
  DrawEdges(canvas);
  DrawCounter(canvas);
}

void CIDataWindowCntEditTool::DrawCounter(ui::Canvas& canvas) const {
  const ui::Rect client = ClientRect();
  const ui::Rect box{buttons.back().face.right + 2, 1, client.right - kCounterRightMargin, client.bottom - 1};
  const std::string text = Text();
  if (ui::MeasureText(text, ui::kFixedFont).width <= box.Width()) {
    canvas.DrawTextIn(box, text, ui::kBlack, ui::Align::Right, ui::kFixedFont);
  }
}

}  // namespace zorvane
