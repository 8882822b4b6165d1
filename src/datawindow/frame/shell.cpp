#include "datawindow/frame/shell.h"

#include "datawindow/frame/children.h"
#include "datawindow/frame/messages.h"

namespace zorvane {
namespace {

using enum ShellSlot;

// Around the panes, between them, and between a pane's parts.
constexpr int kGap = 2;

constexpr std::size_t IndexOf(ShellSlot slot) { return static_cast<std::size_t>(slot) - 1; }

ui::Rect AtLeast(const ui::Rect& pane, ui::Size minimum) {
  return ui::Rect::At(pane.left, pane.top, std::max(pane.Width(), minimum.width),
                      std::max(pane.Height(), minimum.height));
}

}  // namespace

CIDataWindowShell::~CIDataWindowShell() {
  for (auto& child : children_) child.reset();
}

void CIDataWindowShell::SetChild(ShellSlot slot, std::unique_ptr<IDataWindow> child) {
  children_[IndexOf(slot)] = std::move(child);
  AdoptChild(*this, GetChild(slot));
  Relayout();
}

IDataWindow* CIDataWindowShell::GetChild(ShellSlot slot) const { return children_[IndexOf(slot)].get(); }

bool CIDataWindowShell::OnCreate() {
  for (const auto& child : children_) AdoptChild(*this, child.get());
  return true;
}

void CIDataWindowShell::Relayout() {
  const ui::Rect room = ClientRect().Inset(kGap);
  const IDataWindow* left = GetChild(Left);
  const IDataWindow* right = GetChild(Right);
  if (left && right) {
    FitBothPanes(room);
  } else if (left) {
    leftPane_ = AtLeast(room, left->GetMinSize());
  } else if (right) {
    rightPane_ = AtLeast(room, right->GetMinSize());
  }
  if (left) PlacePane(leftPane_, Left, LeftHeader, LeftFooter);
  if (right) PlacePane(rightPane_, Right, RightHeader, RightFooter);
}

// The left pane takes spare room, and is the first to give.
void CIDataWindowShell::FitBothPanes(const ui::Rect& room) {
  const ui::Size leftMinimum = GetChild(Left)->GetMinSize();
  const ui::Size rightMinimum = GetChild(Right)->GetMinSize();
  const int available = room.Width() - kGap;
  const int rightWanted = rightPane_.IsEmpty() ? rightMinimum.width : rightPane_.Width();
  const int rightWidth = std::max(std::min(rightWanted, available - leftMinimum.width), rightMinimum.width);
  leftPane_ = AtLeast(ui::Rect::At(room.TopLeft(), {available - rightWidth, room.Height()}), leftMinimum);
  rightPane_ =
      AtLeast(ui::Rect::At(leftPane_.right + kGap, room.top, rightWidth, room.Height()), rightMinimum);
}

void CIDataWindowShell::PlacePane(ui::Rect pane, ShellSlot main, ShellSlot header, ShellSlot footer) {
  if (IDataWindow* child = GetChild(header)) {
    const int height = child->GetMinSize().height;
    PlaceChild(child, {pane.left, pane.top, pane.right, pane.top + height});
    pane.top += height + kGap;
  }
  if (IDataWindow* child = GetChild(footer)) {
    const int height = child->GetMinSize().height;
    PlaceChild(child, {pane.left, pane.bottom - height, pane.right, pane.bottom});
    pane.bottom -= height + kGap;
  }
  PlaceChild(GetChild(main), pane);
}

std::optional<Splitter> CIDataWindowShell::HitTestSplitter(ui::Point point) {
  if (!GetChild(Left) || !GetChild(Right)) return std::nullopt;
  const Splitter splitter{.bar = {leftPane_.right, leftPane_.top, rightPane_.left, rightPane_.bottom},
                          .roomBefore = leftPane_.Width() - GetChild(Left)->GetMinSize().width,
                          .roomAfter = rightPane_.Width() - GetChild(Right)->GetMinSize().width,
                          .move = [this](int offset) { rightPane_.left += offset; }};
  return splitter.IsHitBy(point) ? std::optional(splitter) : std::nullopt;
}

ui::LResult CIDataWindowShell::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case msg::kCurrentRecord:
      SendToChild(GetChild(RightHeader), message, wParam, lParam);
      [[fallthrough]];
    case msg::kAskReferences:
    case msg::kAskDeleteDependents:
    case msg::kReloadById:
      return SendToChild(GetChild(Right), message, wParam, lParam);
    case msg::kTableCommand:
      return SendToChild(GetChild(Left), message, wParam, lParam);
    case msg::kAppCommand:
      SendToParent(message, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}

}  // namespace zorvane
