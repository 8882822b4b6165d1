#include "datawindow/bars/command_tool.h"

#include "datawindow/frame/messages.h"
#include "model/table/condition_table.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

constexpr int kHeight = 44;
constexpr int kButtonWidth = 80;
constexpr int kSeparatorWidth = 8;
constexpr int kFaceTop = 1;
constexpr int kIconTop = 2;
constexpr int kCaptionTop = 21;
constexpr int kFaceBottom = 41;
constexpr ui::Color kLight = ui::Rgb(226, 226, 226);

constexpr int kFirstCommandId = 41569;  // The ids follow each other, as the images do.
constexpr std::string_view kColumn = "02";

std::string WizardFilter() {
  CConditionTable filter(AndOr::OrOfAnds);
  for (const auto& [from, to] : {std::pair{"s806", "s807"}, std::pair{"s808", "s809"}}) {
    CConditionGroup& group = filter.AddGroup();
    group.FindOrAddCondition(kColumn, ">=", from);
    group.FindOrAddCondition(kColumn, "<=", to);
  }
  return filter.Save();
}

std::string SearchConditions() {
  CConditionTable search(AndOr::AndOfOrs);
  search.AddGroup().FindOrAddCondition(kColumn, "==", "s8088");
  return search.Save();
}

void PaintSeparator(ui::Canvas& canvas, const ui::Rect& face) {
  const ui::Rect groove = face.Inset(2);
  canvas.DrawLine(groove.TopLeft(), {groove.left, groove.bottom}, ui::kGray);
  canvas.DrawLine({groove.left + 1, groove.top}, {groove.left + 1, groove.bottom}, kLight);
}

}  // namespace

CIDataWindowCntCommandTool::CIDataWindowCntCommandTool()
    : FlatButtonStrip(kCommandToolIid, nullptr, kHeight),
      images_{ui::Icon::Funnel, ui::Icon::SortAscending, ui::Icon::SortDescending, ui::Icon::SortClear,
              ui::Icon::Find} {
  const FlatButton separator{.caption = "", .enabled = false, .separator = true};
  buttons = {{"过滤向导"_gbk}, separator, {"升序"_gbk}, {"降序"_gbk},
             {"清除排序"_gbk}, separator, {"查找"_gbk}};
  int x = 0;
  int commandId = kFirstCommandId;
  for (FlatButton& button : buttons) {
    const int width = button.separator ? kSeparatorWidth : kButtonWidth;
    if (!button.separator) button.commandId = commandId++;
    button.face = {x + 1, kFaceTop, x + width - 1, kFaceBottom};
    x += width;
  }
}

void CIDataWindowCntCommandTool::OnButton(int index) {
  switch (index) {
    case kFilterWizard:
      msg::kSetFilter.SendToParent(*this, WizardFilter());
      break;
    case kAscending:
      msg::kSort.SendToParent(*this, SortRequest::Ascending);
      break;
    case kDescending:
      msg::kSort.SendToParent(*this, SortRequest::Descending);
      break;
    case kClearSort:
      msg::kSort.SendToParent(*this, SortRequest::Clear);
      break;
    case kFind:
      msg::kFind.SendToParent(*this, {.conditions = SearchConditions(), .afterCurrentRow = true});
      break;
  }
}

void CIDataWindowCntCommandTool::OnPaint(ui::Canvas& canvas) {
  canvas.DrawBevel(ClientRect(), kLight, ui::kGray);
  for (int index = 0; index < std::ssize(buttons); ++index) {
    if (buttons[index].separator) {
      PaintSeparator(canvas, buttons[index].face);
    } else {
      PaintButton(canvas, index);
    }
  }
  DrawEdges(canvas);
}

void CIDataWindowCntCommandTool::PaintButton(ui::Canvas& canvas, int index) const {
  const FlatButton& button = buttons[index];
  const ui::Point shift = ContentShift(index);
  const ui::Point icon{button.face.Centered(ui::kIconSize).left, kIconTop};
  images_.Draw(canvas, button.commandId - kFirstCommandId, icon + shift);
  const ui::Rect caption{button.face.left, kCaptionTop, button.face.right, kFaceBottom};
  canvas.DrawTextIn(caption.Moved(shift.x, shift.y), button.caption, ui::kBlack, ui::Align::Center);
}

}  // namespace zorvane
