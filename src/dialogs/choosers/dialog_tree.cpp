#include "dialogs/choosers/dialog_tree.h"

namespace zorvane {

void DialogTree::Seat(ui::Window& dialog, const ui::Place& place) {
  Create(&dialog);
  SetBounds(ui::ToPixels(place));
  dialog.OrderTabStopsByPlace();
}

void DialogTree::Select(CTreeListNode* node) {
  Root().SetSelectedNode(node);
  Remeasure();
  EnsureVisible(node);
  OnSelect(node);
}

CTreeListNode& DialogTree::AppendRow(CTreeListNode& parent, std::unique_ptr<CTreeListItem> row) {
  return *parent.AddChild(parent.Children().GetLastId() + 1, std::move(row));
}

CTreeListNode& DialogTree::PutRow(CTreeListNode& parent, int position, std::unique_ptr<CTreeListItem> row,
                                  bool expanded) {
  if (CTreeListNode* node = parent.GetChild(position)) {
    node->SetItem(std::move(row));
    return *node;
  }
  CTreeListNode& added = AppendRow(parent, std::move(row));
  added.SetExpanded(expanded);
  return added;
}

void DialogTree::OnSelect(CTreeListNode*) {
  if (onSelect) onSelect();
}

}  // namespace zorvane
