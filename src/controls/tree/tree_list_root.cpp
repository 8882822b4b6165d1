#include "controls/tree/tree_list_root.h"

#include <algorithm>

namespace zorvane {

void CTreeListRoot::SetImageList(ui::ImageList images) {
  images_ = std::move(images);
  MeasureSubtree();
}

CTreeListNode* CTreeListRoot::HitTest(ui::Point point) const {
  return view_.Contains(point) ? RowAt(point.y - view_.top + scroll_.y) : nullptr;
}

CTreeListNode* CTreeListRoot::FindFirstVisible() const { return HitTest(view_.TopLeft()); }

CTreeListNode* CTreeListRoot::FindLastVisible() const {
  if (!FindFirstVisible()) return nullptr;
  return RowAt(std::min(scroll_.y + view_.Height(), GetSubtreeHeight()) - 1);
}

ui::Rect CTreeListRoot::RowBand(const CTreeListNode& node) const {
  return ui::Rect::At(view_.left, view_.top + node.GetTop() - scroll_.y, view_.Width(), node.GetRowHeight());
}

void CTreeListRoot::Paint(ui::Canvas& canvas) const {
  const ui::Rect area = view_.Intersection(canvas.ClipBounds());
  if (area.IsEmpty()) return;
  const ui::Canvas::Clip clip(canvas, area);
  for (const CTreeListNode* node = HitTest(area.TopLeft()); node && RowBand(*node).top < area.bottom;
       node = node->NextVisible()) {
    if (node->GetRowHeight() > 0) PaintRow(canvas, *node);
  }
}

void CTreeListRoot::PaintRow(ui::Canvas& canvas, const CTreeListNode& node) const {
  const CTreeListItem& item = *node.GetItem();
  const TreeRowColours& colours = item.GetColours();
  const ui::Rect band = RowBand(node);
  canvas.FillRect(band, &node == hot_        ? colours.hot
                        : &node == selected_ ? colours.selected
                                             : colours.background);

  const ui::Rect content =
      ui::Rect::At(band.left - scroll_.x + item.GetIndent(), band.top, item.GetContentWidth(), band.Height());
  const ui::Canvas::Clip clip(canvas, content);
  item.Draw(canvas, content, images_);
}

void CTreeListRoot::OnNodeRemoving(const CTreeListNode& node, bool includingNode) {
  for (CTreeListNode** marked : {&selected_, &hot_}) {
    if (node.IsAncestorOf(*marked) || (includingNode && *marked == &node)) *marked = nullptr;
  }
}

// Bisects the children's spans on each level.
CTreeListNode* CTreeListRoot::RowAt(int contentY) const {
  if (contentY < 0 || contentY >= GetSubtreeHeight()) return nullptr;
  const auto endsAbove = [contentY](const auto& child) {
    return child->GetTop() + child->GetSubtreeHeight() <= contentY;
  };
  CTreeListNode* node = &GetRoot();
  while (contentY >= node->GetTop() + node->GetRowHeight()) {
    node = std::partition_point(node->Children().begin(), node->Children().end(), endsAbove)->get();
  }
  return node;
}

}  // namespace zorvane
