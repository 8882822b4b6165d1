#include "controls/tree/tree_list_view.h"

#include <algorithm>

#include "controls/tree/tree_images.h"

namespace zorvane {
namespace {

using ui::Axis;
using ui::ScrollAction;

constexpr int kLineStep = kTreeRowHeight;
constexpr Axis kAxes[] = {Axis::Vertical, Axis::Horizontal};

int Clamped(const ui::ScrollRange& range, int position) {
  return std::clamp(position, 0, std::max(0, range.total - range.page));
}

int PositionAfter(const ui::ScrollRange& range, ScrollAction action, int thumb) {
  switch (action) {
    case ScrollAction::LineBack:
      return range.position - kLineStep;
    case ScrollAction::LineForward:
      return range.position + kLineStep;
    case ScrollAction::PageBack:
      return range.position - range.page;
    case ScrollAction::PageForward:
      return range.position + range.page;
    case ScrollAction::ToStart:
      return 0;
    case ScrollAction::ToEnd:
      return range.total;
    case ScrollAction::Thumb:
      break;
  }
  return thumb;
}

// The next node in that direction that has a row to select.
CTreeListNode* NeighbourRow(CTreeListNode* node, bool down) {
  do {
    node = down ? node->NextVisible() : node->PrevVisible();
  } while (node && (node->GetRowHeight() == 0 || !node->GetParent()));
  return node;
}

}  // namespace

CArrayMapTreeListView::CArrayMapTreeListView(int controlId) : controlId_(controlId) {
  SetBackground(ui::kWhite);
  root_.SetImageList(StandardTreeImages());
}

bool CArrayMapTreeListView::Create(ui::Window* parent) {
  return Window::Create(parent, {.border = true, .tabStop = true});
}

void CArrayMapTreeListView::Refresh() {
  UpdateScrollBars();
  Invalidate();
}

void CArrayMapTreeListView::Remeasure() {
  root_.MeasureSubtree();
  Refresh();
}

bool CArrayMapTreeListView::EnsureVisible(CTreeListNode* node) {
  if (!node || &node->GetRoot() != &root_) return false;
  for (CTreeListNode* above = node->GetParent(); above; above = above->GetParent()) above->SetExpanded(true);
  Refresh();
  Reveal(node, node->GetTop() < root_.GetScroll().y ? RowEdge::Top : RowEdge::Bottom);
  return true;
}

void CArrayMapTreeListView::UpdateScrollBars() {
  if (ClientRect().IsEmpty() || fittingScrollBars_) return;
  fittingScrollBars_ = true;
  // Two bars can keep each other in being although the tree would fit without them.
  const ui::Rect inside = Bounds().Inset(1);
  if (root_.GetSubtreeWidth() <= inside.Width() && root_.GetSubtreeHeight() <= inside.Height()) {
    for (const Axis axis : kAxes) SetScrollBar(axis, std::nullopt);
  }
  // A bar that comes or goes changes the room for the other.
  for (const Axis axis : {Axis::Vertical, Axis::Horizontal, Axis::Vertical, Axis::Horizontal}) {
    const ui::ScrollRange range = RangeOf(axis);
    SetScrollBar(axis, range.total > range.page ? std::optional(range) : std::nullopt);
  }
  fittingScrollBars_ = false;

  root_.SetViewRect(ClientRect());
  for (const Axis axis : kAxes) ScrollTo(axis, RangeOf(axis).position);
}

ui::ScrollRange CArrayMapTreeListView::RangeOf(Axis axis) const {
  if (axis == Axis::Vertical) return {root_.GetSubtreeHeight(), ClientRect().Height(), root_.GetScroll().y};
  return {root_.GetSubtreeWidth(), ClientRect().Width(), root_.GetScroll().x};
}

void CArrayMapTreeListView::ScrollTo(Axis axis, int position) {
  if (ClientRect().IsEmpty()) return;
  position = Clamped(RangeOf(axis), position);
  SetScrollPosition(axis, position);

  ui::Point scroll = root_.GetScroll();
  (axis == Axis::Vertical ? scroll.y : scroll.x) = position;
  if (scroll == root_.GetScroll()) return;
  root_.SetScroll(scroll);
  Invalidate();
}

void CArrayMapTreeListView::Reveal(const CTreeListNode* node, RowEdge edge) {
  if (!node) return;
  const ui::Rect band = root_.RowBand(*node);
  const ui::Rect& view = root_.GetViewRect();
  if (band.top >= view.top && band.bottom <= view.bottom) return;
  ScrollTo(Axis::Vertical, node->GetTop() + (edge == RowEdge::Top ? 0 : band.Height() - view.Height()));
}

void CArrayMapTreeListView::RepaintRow(const CTreeListNode* node) {
  if (node) Invalidate(root_.RowBand(*node));
}

void CArrayMapTreeListView::SelectByUser(CTreeListNode* node) {
  if (!root_.IsAncestorOf(node) || node == root_.GetSelectedNode()) return;
  RepaintRow(root_.GetSelectedNode());
  root_.SetSelectedNode(node);
  RepaintRow(node);
  OnSelect(node);
}

void CArrayMapTreeListView::MoveSelection(bool down) {
  CTreeListNode* current = root_.GetSelectedNode();
  CTreeListNode* next = current ? NeighbourRow(current, down)
                        : down  ? root_.FindFirstVisible()
                                : root_.FindLastVisible();
  Reveal(next ? next : current, down ? RowEdge::Top : RowEdge::Bottom);
  SelectByUser(next);
}

void CArrayMapTreeListView::Toggle(CTreeListNode* node) {
  if (!node) return;
  node->SetExpanded(!node->IsExpanded());
  Refresh();
}

void CArrayMapTreeListView::Notify(ControlEvent event, const CTreeListNode* node) {
  ControlNotice{controlId_, event}.SendFrom(*this, node);
}

void CArrayMapTreeListView::OnSelect(CTreeListNode* node) { Notify(ControlEvent::Selection, node); }

void CArrayMapTreeListView::OnSize(ui::Size) { Refresh(); }

void CArrayMapTreeListView::OnPaint(ui::Canvas& canvas) { root_.Paint(canvas); }

void CArrayMapTreeListView::OnMouseMove(const ui::MouseEvent& event) {
  CTreeListNode* node = root_.HitTest(event.position);
  if (node == root_.GetHotNode()) return;
  RepaintRow(root_.GetHotNode());
  root_.SetHotNode(node);
  RepaintRow(node);
}

// The box drawn before a row with children, in the first column of its content.
bool CArrayMapTreeListView::IsOnExpander(const CTreeListNode* node, ui::Point point) const {
  if (!node || node->GetChildCount() == 0) return false;
  const int left = root_.RowBand(*node).left - root_.GetScroll().x + node->GetItem()->GetIndent();
  return point.x >= left && point.x < left + kTreeIndent;
}

void CArrayMapTreeListView::OnMouseDown(const ui::MouseEvent& event) {
  if (event.button == ui::MouseButton::Middle) return;
  SetFocus();
  // The parent may answer a selection by rebuilding the tree or by closing the view.
  const ui::Poster life = GetPoster();
  SelectByUser(root_.HitTest(event.position));
  if (!life.IsAlive()) return;
  CTreeListNode* node = root_.HitTest(event.position);
  if (event.button == ui::MouseButton::Right) return Notify(ControlEvent::RightClick, node);
  if (IsOnExpander(node, event.position)) Toggle(node);
}

// A second quick click on the box toggles the row again, as the first did; elsewhere a double click
// toggles it once.
void CArrayMapTreeListView::OnDoubleClick(const ui::MouseEvent& event) {
  CTreeListNode* node = root_.HitTest(event.position);
  if (event.button != ui::MouseButton::Left || IsOnExpander(node, event.position)) return OnMouseDown(event);
  Toggle(node);
  Notify(ControlEvent::DoubleClick, node);
}

bool CArrayMapTreeListView::OnWheel(const ui::WheelEvent& event) {
  const int notches = event.Notches() != 0 ? event.Notches() : (event.delta > 0) - (event.delta < 0);
  ScrollTo(Axis::Vertical, root_.GetScroll().y - notches * kLineStep);
  return true;
}

void CArrayMapTreeListView::OnScroll(Axis axis, ScrollAction action, int thumb) {
  ScrollTo(axis, PositionAfter(RangeOf(axis), action, thumb));
}

bool CArrayMapTreeListView::OnKeyDown(const ui::KeyEvent& event) {
  using enum ui::Key;
  const ui::Key key = event.key;
  if (key == Up || key == Down) {
    MoveSelection(key == Down);
  } else if (key == Left || key == Right) {
    OnScroll(Axis::Horizontal, key == Left ? ScrollAction::LineBack : ScrollAction::LineForward, 0);
  } else if (key == PageUp || key == PageDown) {
    OnScroll(Axis::Vertical, key == PageUp ? ScrollAction::PageBack : ScrollAction::PageForward, 0);
  } else if (key == Home || key == End) {
    OnScroll(event.control ? Axis::Vertical : Axis::Horizontal,
             key == Home ? ScrollAction::ToStart : ScrollAction::ToEnd, 0);
  } else if (key == Space) {
    Toggle(root_.GetSelectedNode());
    Reveal(root_.GetSelectedNode(), RowEdge::Top);
  } else {
    return false;
  }
  return true;
}

}  // namespace zorvane
