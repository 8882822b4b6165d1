#pragma once

#include "controls/tree/tree_list_node.h"

namespace zorvane {

// The top of a tree, with what is in view and which rows are marked. The selected and the hot node are always
// null or below it.
class CTreeListRoot final : public CTreeListNode {
 public:
  CTreeListRoot() : CTreeListNode(0, "") {}

  // Images 0 and 1 are the collapsed and the expanded expander.
  void SetImageList(ui::ImageList images);
  const ui::ImageList& GetImageList() const override { return images_; }

  const ui::Rect& GetViewRect() const { return view_; }
  void SetViewRect(const ui::Rect& view) { view_ = view; }
  // The point of the content that shows at the view's top left.
  ui::Point GetScroll() const { return scroll_; }
  void SetScroll(ui::Point scroll) { scroll_ = scroll; }

  // A node that is not below the root counts as null. Nobody is told, and nothing is repainted.
  CTreeListNode* GetSelectedNode() const { return selected_; }
  void SetSelectedNode(CTreeListNode* node) { selected_ = IsAncestorOf(node) ? node : nullptr; }
  CTreeListNode* GetHotNode() const { return hot_; }
  void SetHotNode(CTreeListNode* node) { hot_ = IsAncestorOf(node) ? node : nullptr; }

  // The row at a point of the window, however far right of its text; null where there is none.
  CTreeListNode* HitTest(ui::Point point) const;
  // Of the rows that are at least partly in view; null without any.
  CTreeListNode* FindFirstVisible() const;
  CTreeListNode* FindLastVisible() const;
  // Where a shown row lies in the window, across the whole view.
  ui::Rect RowBand(const CTreeListNode& node) const;

  // Draws the rows that meet the canvas's clip, and leaves the ground below the last one as it is.
  void Paint(ui::Canvas& canvas) const;

 private:
  void OnNodeRemoving(const CTreeListNode& node, bool includingNode) override;
  CTreeListNode* RowAt(int contentY) const;
  void PaintRow(ui::Canvas& canvas, const CTreeListNode& node) const;

  ui::ImageList images_;
  ui::Rect view_;
  ui::Point scroll_;
  CTreeListNode* selected_ = nullptr;
  CTreeListNode* hot_ = nullptr;
};

}  // namespace zorvane
