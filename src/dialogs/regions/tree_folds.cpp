/*
 * Keeps the open and closed state of a region tree as a tree of codes, so it survives a rebuild of
 * the rows. Of and ApplyTo walk both trees from the top down.
 */
#include "dialogs/regions/tree_folds.h"

#include <map>

#include "controls/tree/tree_list_node.h"
#include "model/lottery/ball_model.h"

namespace zorvane {

const CodedItem* ItemOfRow(const CTreeListNode& node) {
  if (const auto* group = node.GetItemData<const CBallGroup>()) return group;
  if (const auto* set = node.GetItemData<const CBallRegions>()) return set;
  return node.GetItemData<const CBallRegion>();
}

TreeFolds TreeFolds::Of(const CTreeListNode& node) {
  const CodedItem* item = ItemOfRow(node);
  TreeFolds folds{item ? item->GetCode() : "", node.IsExpanded()};
  for (const auto& child : node.Children()) folds.children.push_back(Of(*child));
  return folds;
}

void TreeFolds::ApplyTo(CTreeListNode& node) const {
  node.SetExpanded(expanded);
  std::map<std::string_view, const TreeFolds*> byCode;
  for (const TreeFolds& child : children) byCode[child.code] = &child;
  for (const auto& child : node.Children()) {
    // Codes are matched among siblings only, so equal codes under different parents do not mix.
    const auto known = byCode.find(ItemOfRow(*child)->GetCode());
    if (known != byCode.end()) known->second->ApplyTo(*child);
  }
}

TreeFolds& TreeFolds::EntryOf(const CTreeListNode& node) {
  // Climbs to the root, then descends by position: the third row under the root is children[2].
  return node.GetParent() ? EntryOf(*node.GetParent()).children[node.GetPosition() - 1] : *this;
}

}  // namespace zorvane
