#pragma once

#include "controls/control_message.h"
#include "controls/tree/tree_list_root.h"
#include "ui/window.h"

namespace zorvane {

// The tree list. Its host builds the tree through `Root()`, before or after `Create`, and then calls
// `Refresh`. The parent gets `kControlMessage` with the node when the user selects another row, and with the
// node or null for a double click, which has toggled the row by then, and for a right click.
class CArrayMapTreeListView : public ui::Window {
 public:
  // The root starts with `StandardTreeImages`.
  explicit CArrayMapTreeListView(int controlId = 0);

  bool Create(ui::Window* parent);

  CTreeListRoot& Root() { return root_; }
  const CTreeListRoot& Root() const { return root_; }

  // Shows the tree as it now is: fits the scroll bars and repaints.
  void Refresh();
  // The same after measuring every row again, for when the objects behind the rows have changed.
  void Remeasure();
  // Expands the node's ancestors and scrolls its row into view; false for a node that is not in this tree.
  bool EnsureVisible(CTreeListNode* node);

 protected:
  // The user has selected another row.
  virtual void OnSelect(CTreeListNode* node);

  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseMove(const ui::MouseEvent& event) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnDoubleClick(const ui::MouseEvent& event) override;
  bool OnWheel(const ui::WheelEvent& event) override;
  void OnScroll(ui::Axis axis, ui::ScrollAction action, int thumb) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;

 private:
  enum class RowEdge { Top, Bottom };

  void UpdateScrollBars();
  ui::ScrollRange RangeOf(ui::Axis axis) const;
  void ScrollTo(ui::Axis axis, int position);
  // Unless the row is wholly in view, brings that edge of it to the same edge of the view.
  void Reveal(const CTreeListNode* node, RowEdge edge);
  void RepaintRow(const CTreeListNode* node);

  void SelectByUser(CTreeListNode* node);
  void MoveSelection(bool down);
  void Toggle(CTreeListNode* node);
  bool IsOnExpander(const CTreeListNode* node, ui::Point point) const;
  void Notify(ControlEvent event, const CTreeListNode* node);

  int controlId_;
  CTreeListRoot root_;
  bool fittingScrollBars_ = false;
};

}  // namespace zorvane
