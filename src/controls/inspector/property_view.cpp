/*
 * Holds a copy of one object's property tree and answers questions about its rows. Build drops the
 * former copy before it makes the new one, and the searches then work on the Object node under the
 * root. Providers are made on the copied rows on demand and end with the copy. Both neighbour
 * searches share one pre-order walk and compare rows by address, so a target must be a node of the
 * current copy.
 */
#include "controls/inspector/property_view.h"

#include <functional>

namespace zorvane {
namespace {

void CopyTree(const PropertyNode& from, PropertyNode& into) {
  into.CopyFields(from);
  for (const PropertyNode& child : from.children) CopyTree(child, into.AppendChild(child.level));
}

void CloseProviders(PropertyNode& node) {
  // A node whose provider has not been made yet is passed over, so closing makes none.
  if (node.provider) node.provider->Destroy();
  for (PropertyNode& child : node.children) CloseProviders(child);
}

// Calls `visit` on every selectable row in pre-order until it answers true. True when it did.
bool Walk(PropertyNode& node, RowWalk walk, int filterIndex,
          const std::function<bool(PropertyNode&)>& visit) {
  for (PropertyNode& child : node.children) {
    if (child.level == PropertyLevel::Root || child.level == PropertyLevel::Object) continue;
    // A rejected row takes its whole subtree out of the walk, even rows below it that would pass.
    if (!child.IsListedUnder(filterIndex) || (walk != RowWalk::All && !child.visible)) continue;
    if (visit(child)) return true;
    // The folded row itself has been visited by now; the rows below it stay out. The other two
    // walks go on into folded rows.
    if (walk == RowWalk::Shown && !child.expanding) continue;
    if (Walk(child, walk, filterIndex, visit)) return true;
  }
  return false;
}

}  // namespace

void PropertyView::Build(const PropertyNode* object, SortMode mode) {
  // This deletes the former copy, so `object` must not be a node of this view. With null the view
  // stays empty.
  Clear();
  if (!object) return;
  PropertyNode& copy = root_.AppendChild(PropertyLevel::Object);
  if (mode != SortMode::Alphabetical) return CopyTree(*object, copy);
  copy.CopyFields(*object);
  for (const PropertyNode& propertyClass : object->children) {
    for (const PropertyNode& property : propertyClass.children) {
      // After every title that is not greater, so equal titles keep their order.
      const PropertyNode* after = nullptr;
      // The placed titles are in order, so the last match is the place. With B placed, A finds no
      // match and null puts it in front; a second B lands behind the first.
      for (const PropertyNode& placed : copy.children) {
        if (placed.title <= property.title) after = &placed;
      }
      CopyTree(property, copy.InsertChildAfter(after, property.level));
    }
  }
}

void PropertyView::Clear(bool close) {
  // Must come before the nodes are deleted, since their providers go with them.
  if (close) CloseProviders(root_);
  root_.children.clear();
}

PropertyNode* PropertyView::FindRow(PropertyLevel level, std::string_view id) {
  PropertyNode* object = Object();
  return object && !id.empty() ? object->FindBelow(level, id) : nullptr;
}

IPropertyProvider* PropertyView::ProviderOf(PropertyNode& row) {
  if (!row.provider && !row.providerMade && row.factory) {
    // Set before the call, so a factory that gives nothing is not asked again.
    row.providerMade = true;
    row.provider = row.factory();
  }
  return row.provider.get();
}

void PropertyView::RefreshFromProvider(PropertyNode& row) {
  if (row.level != PropertyLevel::Property && row.level != PropertyLevel::Subproperty) return;
  IPropertyProvider* provider = ProviderOf(row);
  row.alias = provider && provider->UsesDisplayText();
  // A provider that uses display texts may still have none for this value; `display` then falls
  // back to the raw value while `alias` stays true.
  std::optional<std::string> shown = row.alias ? provider->DisplayTextOf(row.value) : std::nullopt;
  row.display = shown.value_or(row.value);
  row.icon = {};
  if (provider && provider->GetImageSize()) {
    row.icon = provider->GetValueIcon(row.value);
    // The colour stands in for a missing picture: next to an icon it is 0.
    row.color = row.icon.IsEmpty() ? provider->GetValueColor(row.value).value_or(0) : 0;
  }
}

bool PropertyView::FindPreviousRow(const PropertyNode* target, RowWalk walk, int filterIndex,
                                   PropertyNode*& row) {
  row = nullptr;
  PropertyNode* object = Object();
  if (!target || !object) return false;
  PropertyNode* last = nullptr;
  const bool reached = Walk(*object, walk, filterIndex, [&](PropertyNode& node) {
    if (&node == target) return true;
    last = &node;
    return false;
  });
  // For rows A, B, C and target C, `last` holds B. When the target is not met it is merely the
  // final row of the walk, so it is dropped.
  if (reached) row = last;
  return reached;
}

bool PropertyView::FindNextRow(const PropertyNode* target, RowWalk walk, int filterIndex,
                               PropertyNode*& row) {
  row = nullptr;
  PropertyNode* object = Object();
  if (!target || !object) return false;
  bool passed = false;
  return Walk(*object, walk, filterIndex, [&](PropertyNode& node) {
    if (passed) {
      row = &node;
      return true;
    }
    // Takes effect from the following row on, so a target at the very end gives the same false as
    // one that the walk does not meet.
    passed = &node == target;
    return false;
  });
}

}  // namespace zorvane
