#pragma once

#include <memory>
#include <string_view>

#include "controls/tree/tree_list_item.h"
#include "foundation/item_set.h"

namespace zorvane {

// A node of a tree list. It owns its row and its children, which show in the order of their ids. A change
// only marks the layout as stale; the tree is laid out once, when a place or size is next asked for.
// UI thread only.
class CTreeListNode : public CCoreItem {
 public:
  CTreeListNode(int id, std::string_view key) : CCoreItem(id, key) {}
  // The key is the id in digits.
  explicit CTreeListNode(int id);
  virtual ~CTreeListNode() = default;
  CTreeListNode(const CTreeListNode&) = delete;
  CTreeListNode& operator=(const CTreeListNode&) = delete;

  CTreeListNode* GetParent() const { return parent_; }
  // The topmost ancestor, or the node itself.
  CTreeListNode& GetRoot() const;
  // A node is not its own ancestor.
  bool IsAncestorOf(const CTreeListNode* node) const;

  // Null for a node without a row.
  CTreeListItem* GetItem() const { return item_.get(); }
  template <class T>
  T* GetItemData() const {
    return item_ ? item_->GetData<T>() : nullptr;
  }
  // Measures the new row.
  void SetItem(std::unique_ptr<CTreeListItem> item);

  bool IsExpanded() const { return expanded_; }
  void SetExpanded(bool expanded);
  // Whether every ancestor is expanded.
  bool IsShown() const;
  // On, the row stands one level deeper than its parent's. Off, it keeps the indent that it was given.
  bool GetAutoIndent() const { return autoIndent_; }
  void SetAutoIndent(bool autoIndent);

  // Measures the child's rows. Null, and the child is dropped, when its key is empty or its id or key is
  // taken.
  CTreeListNode* AddChild(std::unique_ptr<CTreeListNode> child);
  // A new child with that id and row.
  CTreeListNode* AddChild(int id, std::unique_ptr<CTreeListItem> item);
  // These two answer false and null for a node that is not a child. The selection goes when it is on this
  // node or anywhere below it.
  bool RemoveChild(const CTreeListNode* child) { return DetachChild(child) != nullptr; }
  std::unique_ptr<CTreeListNode> DetachChild(const CTreeListNode* child);
  void RemoveAllChildren();

  const CCoreItemSet<CTreeListNode>& Children() const { return children_; }
  int GetChildCount() const { return children_.GetCount(); }
  // From 1; null outside.
  CTreeListNode* GetChild(int position) const { return children_.GetAt(position); }
  CTreeListNode* FindChild(int id) const { return children_.FindById(id); }
  // From 1 among its siblings; 0 without a parent.
  int GetPosition() const { return parent_ ? parent_->children_.PositionOfId(GetId()) : 0; }

  // The neighbours in the order of shown nodes, or null. A first child comes after its parent.
  CTreeListNode* NextVisible() const;
  CTreeListNode* PrevVisible() const;

  // Measures every row from here down, the collapsed ones too. Call it when their objects have changed.
  void MeasureSubtree();
  void Relayout() { GetRoot().layoutIsStale_ = true; }

  // In the tree's content, for a shown node.
  int GetTop() const;
  int GetRowHeight() const { return item_ ? item_->GetHeight() : 0; }
  // Of the shown rows from here down.
  int GetSubtreeWidth() const;
  int GetSubtreeHeight() const;

 protected:
  // The next two are asked of the topmost node only.
  // What lies below `node` is about to go out of sight or away.
  virtual void OnNodeRemoving(const CTreeListNode& /*node*/, bool /*includingNode*/) {}
  virtual const ui::ImageList& GetImageList() const;

 private:
  friend class CTreeListItem;

  void MeasureRows(const ui::ImageList& images);
  void EnsureLayout() const;
  void LayOut(int top);

  CTreeListNode* parent_ = nullptr;
  CCoreItemSet<CTreeListNode> children_;
  std::unique_ptr<CTreeListItem> item_;
  bool autoIndent_ = true;
  bool expanded_ = true;
  bool layoutIsStale_ = true;  // Counts in the topmost node.
  int top_ = 0;
  ui::Size subtreeSize_;
};

}  // namespace zorvane
