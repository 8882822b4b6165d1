#pragma once

#include <vector>

#include "controls/tree/text_rows.h"
#include "controls/tree/tree_list_view.h"
#include "ui/dialog.h"

namespace zorvane {

// A tree list as a member of a dialog whose other controls follow the selected row.
class DialogTree : public CArrayMapTreeListView {
 public:
  // The user has selected another row, or Select was called.
  ui::Handler onSelect;

  void Seat(ui::Window& dialog, const ui::Place& place);

  CTreeListNode* Selected() const { return Root().GetSelectedNode(); }
  // Among its siblings, from 1; 0 without a selection.
  int SelectedPosition() const { return Selected() ? Selected()->GetPosition() : 0; }
  // Shows the tree as it now is, with that node, or none, selected and in view.
  void Select(CTreeListNode* node);

  // Replaces the tree by one row for each element, and selects the one at `position`, if any. Call it again
  // whenever the elements have moved.
  template <class Row, class Data>
  void ShowRows(const std::vector<Data>& elements, int image, int position) {
    Root().RemoveAllChildren();
    for (const Data& element : elements) AppendRow(Root(), MakeRow<Row>(&element, image));
    Select(Root().GetChild(position));
  }

  static CTreeListNode& AppendRow(CTreeListNode& parent, std::unique_ptr<CTreeListItem> row);
  // Gives the child at `position` a new row. When there is none, one is appended with that expanded state.
  static CTreeListNode& PutRow(CTreeListNode& parent, int position, std::unique_ptr<CTreeListItem> row,
                               bool expanded);

 private:
  void OnSelect(CTreeListNode* node) override;
};

}  // namespace zorvane
