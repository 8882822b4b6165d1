#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/stock_controls.h"

// The bodies are in qt/item_views.cpp.
namespace zorvane::ui {

// Names a node of a TreeView. The name of a removed node is safe to use and acts as None.
enum class TreeItem : unsigned { None = 0 };

class TreeView : public Control {
 public:
  TreeView();
  ~TreeView() override;

  // Set it before adding nodes.
  void SetImages(const ImageList& images);

  // The last child of `parent`; None is the root.
  TreeItem Add(TreeItem parent, std::string_view text, int image = -1, std::any data = {});
  // Right after its sibling `after`; first for None.
  TreeItem Insert(TreeItem parent, TreeItem after, std::string_view text, int image = -1, std::any data = {});
  // When the selected node goes with them, nothing is selected and onSelect is not called.
  void Remove(TreeItem item);
  void RemoveChildren(TreeItem parent);
  void Clear() { RemoveChildren(TreeItem::None); }

  TreeItem ParentOf(TreeItem item) const;
  std::vector<TreeItem> ChildrenOf(TreeItem parent) const;
  TreeItem NextOf(TreeItem item) const;
  TreeItem PreviousOf(TreeItem item) const;

  std::string TextOf(TreeItem item) const;
  void SetTextOf(TreeItem item, std::string_view text);
  // -1 for none.
  int ImageOf(TreeItem item) const;
  // `T{}` when there is no such node or it carries something else.
  template <typename T>
  T DataOf(TreeItem item) const {
    const T* data = std::any_cast<T>(FindData(item));
    return data ? *data : T{};
  }

  void Expand(TreeItem item, bool expand = true);
  bool IsExpanded(TreeItem item) const;
  TreeItem Selection() const;
  // Brings the node into view. Unlike the other controls' setters it calls onSelect, when that is a change.
  void Select(TreeItem item);
  // Brings the node into view and tells where its row is.
  Rect Reveal(TreeItem item);

  std::function<void(TreeItem)> onSelect;
  std::function<void(TreeItem)> onDoubleClick;
  // On a node, which the click has selected.
  std::function<void(TreeItem, Point screen)> onRightClick;

 private:
  struct Nodes;

  void BuildWidgets(Peer& peer) override;
  const std::any* FindData(TreeItem item) const;

  std::unique_ptr<Nodes> nodes_;
};

// Rows of texts under column headers; several can be selected. Rows and columns count from 0.
class ColumnList : public Control {
 public:
  void AddColumn(std::string_view title, int width);
  int AddRow(const std::vector<std::string>& cells);
  void RemoveRow(int row);
  // Keeps the columns.
  void Clear();
  int RowCount() const;
  std::string CellText(int row, int column) const;

  // In ascending order.
  std::vector<int> SelectedRows() const;
  void SelectRow(int row, bool select = true);
  // Brings the row into view and tells where it is.
  Rect Reveal(int row);

  Handler onSelect;
  std::function<void(int row)> onDoubleClick;

 private:
  void BuildWidgets(Peer& peer) override;
};

}  // namespace zorvane::ui
