/*
 * Links rows into a tree and works out their places. Rows are measured first, with the root's
 * image list, and layout then adds up the measured sizes. Layout is done on demand: the getters
 * call EnsureLayout, which lays out the whole tree from its root if the root is marked stale.
 * Changes to items, children or expansion therefore end in Relayout.
 */
#include "controls/tree/tree_list_node.h"

#include <algorithm>
#include <string>
#include <utility>

namespace zorvane {

CTreeListNode::CTreeListNode(int id) : CTreeListNode(id, std::to_string(id)) {}

CTreeListNode& CTreeListNode::GetRoot() const {
  return parent_ ? parent_->GetRoot() : const_cast<CTreeListNode&>(*this);
}

bool CTreeListNode::IsAncestorOf(const CTreeListNode* node) const {
  // Climbs from `node` towards the root. A node is not its own ancestor, and null gives false.
  return node && (node->parent_ == this || IsAncestorOf(node->parent_));
}

void CTreeListNode::SetItem(std::unique_ptr<CTreeListItem> item) {
  item_ = std::move(item);
  if (item_) {
    item_->owner_ = this;
    // The owner must be set by now, since some rows look through it at the rows above while they
    // are measured.
    item_->Measure(GetRoot().GetImageList());
  }
  Relayout();
}

void CTreeListNode::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  // Called while the node is still expanded, so the root can act before the rows below disappear.
  if (!expanded) GetRoot().OnNodeRemoving(*this, false);
  expanded_ = expanded;
  Relayout();
}

bool CTreeListNode::IsShown() const { return !parent_ || (parent_->expanded_ && parent_->IsShown()); }

void CTreeListNode::SetAutoIndent(bool autoIndent) {
  autoIndent_ = autoIndent;
  Relayout();
}

CTreeListNode* CTreeListNode::AddChild(std::unique_ptr<CTreeListNode> child) {
  CTreeListNode* added = children_.Add(std::move(child));
  if (!added) return nullptr;
  added->parent_ = this;
  // Measured again once linked, because the image list comes from the new root and some rows
  // depend on those above them.
  added->MeasureSubtree();
  return added;
}

CTreeListNode* CTreeListNode::AddChild(int id, std::unique_ptr<CTreeListItem> item) {
  CTreeListNode* added = AddChild(std::make_unique<CTreeListNode>(id));
  if (added) added->SetItem(std::move(item));
  return added;
}

std::unique_ptr<CTreeListNode> CTreeListNode::DetachChild(const CTreeListNode* child) {
  if (!child || child->parent_ != this) return nullptr;
  GetRoot().OnNodeRemoving(*this, true);
  auto detached = children_.Detach(child);
  detached->parent_ = nullptr;
  // Without a parent the child is the root of its own tree, so both trees need a new layout.
  detached->Relayout();
  Relayout();
  return detached;
}

void CTreeListNode::RemoveAllChildren() {
  GetRoot().OnNodeRemoving(*this, false);
  children_.RemoveAll();
  Relayout();
}

CTreeListNode* CTreeListNode::NextVisible() const {
  // Children are counted from 1.
  if (expanded_ && GetChildCount() > 0) return GetChild(1);
  // A last child has no later sibling, so the search goes on from its parent, up to the root. Rows
  // of height 0 are not skipped.
  for (const CTreeListNode* node = this; node->parent_; node = node->parent_) {
    if (CTreeListNode* sibling = node->parent_->GetChild(node->GetPosition() + 1)) return sibling;
  }
  return nullptr;
}

CTreeListNode* CTreeListNode::PrevVisible() const {
  CTreeListNode* node = parent_ ? parent_->GetChild(GetPosition() - 1) : nullptr;
  // A first child is preceded by its parent. Otherwise the row before is the last one shown in the
  // previous sibling's subtree, which the loop below descends to.
  if (!node) return parent_;
  while (node->expanded_ && node->GetChildCount() > 0) node = node->GetChild(node->GetChildCount());
  return node;
}

void CTreeListNode::MeasureSubtree() {
  MeasureRows(GetRoot().GetImageList());
  Relayout();
}

void CTreeListNode::MeasureRows(const ui::ImageList& images) {
  if (item_) item_->Measure(images);
  for (const auto& child : children_) child->MeasureRows(images);
}

int CTreeListNode::GetTop() const {
  EnsureLayout();
  return top_;
}

int CTreeListNode::GetSubtreeWidth() const {
  EnsureLayout();
  return subtreeSize_.width;
}

int CTreeListNode::GetSubtreeHeight() const {
  EnsureLayout();
  return subtreeSize_.height;
}

const ui::ImageList& CTreeListNode::GetImageList() const {
  // With an empty list HasIcon is false, so rows are measured without room for an icon.
  static const ui::ImageList none;
  return none;
}

void CTreeListNode::EnsureLayout() const {
  CTreeListNode& root = GetRoot();
  // The flag is cleared as it is read, so further getters cost no new layout until the next
  // change.
  if (std::exchange(root.layoutIsStale_, false)) root.LayOut(0);
}

void CTreeListNode::LayOut(int top) {
  top_ = top;
  if (item_ && autoIndent_) {
    // The parent is laid out first, so its indent is final here: 0 at the root gives 20 and then
    // 40. Below a node without an item the indent starts again at 0.
    item_->indent_ = parent_ && parent_->item_ ? parent_->item_->indent_ + kTreeIndent : 0;
  }
  subtreeSize_ = {item_ ? item_->indent_ + item_->contentWidth_ : 0, GetRowHeight()};
  // Nodes below a collapsed one keep the places of an earlier layout.
  if (!expanded_) return;
  for (const auto& child : children_) {
    // The height so far is the offset of the next child: after a row of 22, children of 22 and 28
    // start at 22 and 44, and the subtree is 72 high.
    child->LayOut(top + subtreeSize_.height);
    subtreeSize_.width = std::max(subtreeSize_.width, child->subtreeSize_.width);
    subtreeSize_.height += child->subtreeSize_.height;
  }
}

}  // namespace zorvane
