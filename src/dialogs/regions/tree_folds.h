#pragma once

#include <string>
#include <vector>

namespace zorvane {

class CodedItem;
class CTreeListNode;

// The ball group, region set or region that a row of a region tree shows; null for the root.
const CodedItem* ItemOfRow(const CTreeListNode& node);

// Which rows of a region tree are open. They go by their codes, so that the tree can be built anew after
// rows have been added, deleted or moved.
struct TreeFolds {
  static TreeFolds Of(const CTreeListNode& node);

  // Rows that it does not know stay as they are.
  void ApplyTo(CTreeListNode& node) const;
  // The entry of that row, in folds that were taken from the root of its tree as it is now.
  TreeFolds& EntryOf(const CTreeListNode& node);

  std::string code;
  bool expanded = true;
  std::vector<TreeFolds> children{};
};

}  // namespace zorvane
