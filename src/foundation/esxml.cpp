/*
 * Implements the tree behind attribute documents: lookup and change of attributes, linking and
 * removal of children, and searches. Attributes stand in a vector in document order, and a node
 * with many of them also has a map from each name to its first place. Whatever changes the vector
 * must bring that map up to date, through IndexLastAttribute after an append and Reindex after an
 * insertion. Children are held by value in a std::list, which is what keeps pointers to them good
 * while siblings come and go. The searches share one const walk, and their mutable forms cast its
 * result back.
 */
#include "foundation/esxml.h"

#include <algorithm>
#include <utility>

#include "platform/number_text.h"

namespace zorvane {
namespace {

template <class Predicate>
const EsXmlNode* Search(const EsXmlNode& node, int depth, const Predicate& matches) {
  // A node without a name never matches, but its children are still searched.
  if (!node.GetName().empty() && matches(node)) return &node;
  // Level 1 is the last one looked at. A depth of 3 goes down as 3, 2, 1, while 0 stays 0 in the
  // call below and so has no limit.
  if (depth < 0 || depth == 1) return nullptr;
  for (const EsXmlNode& child : node.Children()) {
    if (const EsXmlNode* found = Search(child, std::max(depth - 1, EsXmlNode::kAnyDepth), matches))
      return found;
  }
  return nullptr;
}

template <class Node>
std::vector<Node*> Named(Node& parent, std::string_view name) {
  std::vector<Node*> found;
  for (Node& child : parent.Children()) {
    if (child.GetName() == name) found.push_back(&child);
  }
  return found;
}

// Compares addresses, not contents, so a child that merely looks the same is not taken.
auto FindChild(std::list<EsXmlNode>& children, const EsXmlNode* wanted) {
  return std::find_if(children.begin(), children.end(),
                      [wanted](const auto& child) { return &child == wanted; });
}

}  // namespace

const EsXmlAttribute* EsXmlNode::FindAttribute(std::string_view name) const {
  // A map that is not empty covers every attribute, so a miss in it is final. An empty one means
  // that the node has few attributes, and they are scanned.
  if (!firstPlaces_.empty()) {
    const auto found = firstPlaces_.find(name);
    return found == firstPlaces_.end() ? nullptr : &attributes_[found->second];
  }
  const auto found = std::ranges::find(attributes_, name, &EsXmlAttribute::name);
  return found == attributes_.end() ? nullptr : &*found;
}

void EsXmlNode::IndexLastAttribute() {
  // While the map is empty this does nothing until the node has 17 attributes, and then enters all
  // of them at once.
  if (firstPlaces_.empty()) return Reindex();
  // try_emplace leaves an existing entry alone, so a repeated name still leads to its first
  // attribute.
  firstPlaces_.try_emplace(attributes_.back().name, attributes_.size() - 1);
}

void EsXmlNode::Reindex() {
  firstPlaces_.clear();
  if (attributes_.size() <= kIndexedAttributeCount) return;
  firstPlaces_.reserve(attributes_.size());
  for (std::size_t place = 0; place < attributes_.size(); ++place)
    firstPlaces_.try_emplace(attributes_[place].name, place);
}

std::optional<std::string_view> EsXmlNode::GetAttribute(std::string_view name) const {
  const EsXmlAttribute* attribute = FindAttribute(name);
  return attribute ? std::optional<std::string_view>(attribute->value) : std::nullopt;
}

int EsXmlNode::Int(std::string_view name, int ifMissing) const {
  const auto value = GetAttribute(name);
  return value ? ToInt(*value) : ifMissing;
}

// Gives the value of the first attribute of that name, appending an empty one if there is none.
// The reference is good until the attribute list changes.
std::string& EsXmlNode::ValueOf(std::string_view name) {
  if (const EsXmlAttribute* attribute = FindAttribute(name))
    return const_cast<std::string&>(attribute->value);
  attributes_.push_back({std::string(name), {}});
  IndexLastAttribute();
  return attributes_.back().value;
}

// The value is copied before the list changes, because it may be a view of another attribute of this node.
EsXmlNode& EsXmlNode::SetAttribute(std::string_view name, std::string_view value) {
  std::string copy(value);
  if (!name.empty()) ValueOf(name) = std::move(copy);
  return *this;
}

EsXmlNode& EsXmlNode::SetAttribute(std::string_view name, long long value) {
  return SetAttribute(name, std::to_string(value));
}

void EsXmlNode::AppendToAttribute(std::string_view name, std::string_view value) {
  // Copied for the same reason as in SetAttribute: ValueOf may grow the list that `value` points
  // into.
  const std::string copy(value);
  if (!name.empty()) ValueOf(name) += copy;
}

void EsXmlNode::AddAttribute(std::string_view name, std::string_view value) {
  if (name.empty()) return;
  attributes_.insert(attributes_.begin(), {std::string(name), std::string(value)});
  // The insertion moved every other attribute up by one, so all the places in the map are out of
  // date.
  Reindex();
}

std::vector<EsXmlNode*> EsXmlNode::ChildrenNamed(std::string_view name) { return Named(*this, name); }
std::vector<const EsXmlNode*> EsXmlNode::ChildrenNamed(std::string_view name) const {
  return Named(*this, name);
}

EsXmlNode* EsXmlNode::InsertChild(const EsXmlNode* after, std::string_view name) {
  return LinkChild(after, EsXmlNode(name));
}

EsXmlNode* EsXmlNode::LinkChild(const EsXmlNode* after, EsXmlNode child) {
  if (!after) return &children_.emplace_back(std::move(child));
  if (after == this) return &children_.emplace_front(std::move(child));
  // Looks among direct children only. If `after` is deeper down or elsewhere, the new child is
  // dropped.
  const auto sibling = FindChild(children_, after);
  return sibling == children_.end() ? nullptr : &*children_.insert(std::next(sibling), std::move(child));
}

// Destroys the node with everything below it, so pointers into that part are no longer good. A
// node cannot remove itself, because FindParent compares only nodes below the start.
bool EsXmlNode::RemoveNode(const EsXmlNode* node) {
  EsXmlNode* parent = FindParent(node);
  if (parent) parent->children_.erase(FindChild(parent->children_, node));
  return parent != nullptr;
}

// The pointer is compared and never followed, so a null or foreign one simply gives null.
EsXmlNode* EsXmlNode::FindParent(const EsXmlNode* node) {
  for (EsXmlNode& child : children_) {
    if (&child == node) return this;
    if (EsXmlNode* parent = child.FindParent(node)) return parent;
  }
  return nullptr;
}

void EsXmlNode::CopyTree(const EsXmlNode& source) {
  // Copying first allows `source` to be this node or one below it, which the assignments would
  // otherwise change while it is being read.
  EsXmlNode copy = source;
  name_ = std::move(copy.name_);
  attributes_ = std::move(copy.attributes_);
  firstPlaces_ = std::move(copy.firstPlaces_);
  // Moves the copied children over without copying them again; those already here stay in front.
  children_.splice(children_.end(), copy.children_);
}

const EsXmlNode* EsXmlNode::FindNode(std::string_view name, int depth) const {
  return Search(*this, depth, [name](const EsXmlNode& node) { return node.name_ == name; });
}

EsXmlNode* EsXmlNode::FindNode(std::string_view name, int depth) {
  return const_cast<EsXmlNode*>(std::as_const(*this).FindNode(name, depth));
}

const EsXmlNode* EsXmlNode::FindNodeByAttribute(std::string_view element, std::string_view attribute,
                                                std::optional<std::string_view> value, int depth,
                                                AttributeTest test) const {
  if (attribute.empty()) return nullptr;
  return Search(*this, depth, [&](const EsXmlNode& node) {
    if (!element.empty() && node.name_ != element) return false;
    // Compares optionals, so a missing attribute differs from an empty value. Without a value,
    // Equals finds nodes that lack the attribute and Differs those that have it. With a value,
    // Differs also accepts nodes that lack it.
    return (node.GetAttribute(attribute) == value) == (test == AttributeTest::Equals);
  });
}

EsXmlNode* EsXmlNode::FindNodeByAttribute(std::string_view element, std::string_view attribute,
                                          std::optional<std::string_view> value, int depth,
                                          AttributeTest test) {
  return const_cast<EsXmlNode*>(
      std::as_const(*this).FindNodeByAttribute(element, attribute, value, depth, test));
}

}  // namespace zorvane
