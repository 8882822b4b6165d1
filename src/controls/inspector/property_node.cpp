/*
 * Searches, edits and copies a tree of nodes, and keeps a comma-joined value in step with its
 * parts. Find and FindBelow call each other to walk the tree depth first. New children are built
 * in place with this node as parent, the link that IsEnabled and SyncCompositeValue later follow
 * upwards.
 */
#include "controls/inspector/property_node.h"

#include <algorithm>

namespace zorvane {

PropertyNode* PropertyNode::Find(PropertyLevel wanted, std::string_view wantedId) {
  // Where ids repeat at one level, the first match in tree order wins.
  if (level == wanted && id == wantedId) return this;
  return FindBelow(wanted, wantedId);
}

PropertyNode* PropertyNode::FindBelow(PropertyLevel wanted, std::string_view wantedId) {
  for (PropertyNode& child : children) {
    if (PropertyNode* found = child.Find(wanted, wantedId)) return found;
  }
  return nullptr;
}

PropertyNode& PropertyNode::AppendChild(PropertyLevel childLevel) {
  return children.emplace_back(childLevel, this);
}

PropertyNode& PropertyNode::InsertChildAfter(const PropertyNode* after, PropertyLevel childLevel) {
  auto place = children.begin();
  if (after) {
    place = std::find_if(children.begin(), children.end(),
                         [after](const PropertyNode& n) { return &n == after; });
    // A node that is not a child here leaves the place at the end, so the new child goes last.
    if (place != children.end()) ++place;
  }
  return *children.emplace(place, childLevel, this);
}

bool PropertyNode::RemoveChild(const PropertyNode* child) {
  const auto place =
      std::find_if(children.begin(), children.end(), [child](const PropertyNode& n) { return &n == child; });
  if (place == children.end()) return false;
  // Destroys the child with its whole subtree, so pointers into it dangle afterwards.
  children.erase(place);
  return true;
}

void PropertyNode::CopyFields(const PropertyNode& from) {
  // Level, parent, children and the provider's state stay as they are.
  id = from.id;
  title = from.title;
  description = from.description;
  value = from.value;
  display = from.display;
  alias = from.alias;
  filter = from.filter;
  visible = from.visible;
  enabled = from.enabled;
  expanding = from.expanding;
  factory = from.factory;
  options = from.options;
}

bool PropertyNode::IsEnabled() const {
  // The subproperty's own flag is ignored, and without a parent it counts as disabled.
  if (level == PropertyLevel::Subproperty) return parent && parent->enabled != 0;
  return enabled != 0;
}

bool SyncCompositeValue(PropertyNode& node, const std::function<void(PropertyNode&)>& refresh) {
  const auto refreshed = [&refresh](PropertyNode& n) {
    if (refresh) refresh(n);
  };
  if (node.level == PropertyLevel::Subproperty) {
    // Refreshed before joining, so a value that the callback changes goes into the joined text.
    refreshed(node);
    PropertyNode* property = node.parent;
    if (!property || property->level != PropertyLevel::Property) return false;
    std::string joined;
    for (const PropertyNode& child : property->children) {
      if (&child != &property->children.front()) joined += ',';
      joined += child.value;
    }
    property->value = joined;
    refreshed(*property);
    return true;
  }
  if (node.level != PropertyLevel::Property) return true;
  refreshed(node);
  if (node.children.empty()) return true;
  const auto commas = static_cast<std::size_t>(std::count(node.value.begin(), node.value.end(), ','));
  // Checked before any child is written; equal counts also keep `start` within the text for
  // substr.
  if (node.children.size() != commas + 1) return false;
  std::size_t start = 0;
  for (PropertyNode& child : node.children) {
    // With "10,20" the first end is 2, giving "10"; then no comma is left and the size, 5, ends
    // "20".
    const std::size_t end = std::min(node.value.find(',', start), node.value.size());
    child.value = node.value.substr(start, end - start);
    start = end + 1;
    refreshed(child);
  }
  return true;
}

}  // namespace zorvane
