#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorvane {

struct EsXmlAttribute {
  std::string name;
  std::string value;
};

enum class AttributeTest { Differs, Equals };

// An element with its attributes and children. Names and values are GBK bytes and are compared exactly.
// A child stays at its address until it is removed. Copying a node copies everything below it.
class EsXmlNode {
 public:
  static constexpr int kAnyDepth = 0;

  explicit EsXmlNode(std::string_view name = {}) : name_(name) {}

  const std::string& GetName() const { return name_; }

  const std::vector<EsXmlAttribute>& Attributes() const { return attributes_; }
  // The first attribute of that name. The view is good until the node's attributes change.
  std::optional<std::string_view> GetAttribute(std::string_view name) const;
  // The same, with an empty text for a missing attribute.
  std::string_view Text(std::string_view name) const { return GetAttribute(name).value_or(""); }
  // The number that the value starts with (0 when it starts with none), or `ifMissing`.
  int Int(std::string_view name, int ifMissing = 0) const;

  // These three ignore an empty name. A new attribute goes to the end of the list.
  EsXmlNode& SetAttribute(std::string_view name, std::string_view value);
  EsXmlNode& SetAttribute(std::string_view name, long long value);
  void AppendToAttribute(std::string_view name, std::string_view value);
  // Puts the attribute at the head of the list, where it hides any other of that name.
  void AddAttribute(std::string_view name, std::string_view value);

  std::list<EsXmlNode>& Children() { return children_; }
  const std::list<EsXmlNode>& Children() const { return children_; }
  // The direct children of that name, in order.
  std::vector<EsXmlNode*> ChildrenNamed(std::string_view name);
  std::vector<const EsXmlNode*> ChildrenNamed(std::string_view name) const;

  EsXmlNode& AppendChild(std::string_view name) { return children_.emplace_back(name); }
  // The child goes last when `after` is null, first when it is this node, else right behind that child.
  // Null when `after` is none of these.
  EsXmlNode* InsertChild(const EsXmlNode* after, std::string_view name);
  EsXmlNode* LinkChild(const EsXmlNode* after, EsXmlNode child);
  // Removes a node at any level below this one; false when it is not there.
  bool RemoveNode(const EsXmlNode* node);
  // The node at or below this one that has `node` as a child.
  EsXmlNode* FindParent(const EsXmlNode* node);

  // Takes the name and attributes of `source` and appends copies of its children.
  void CopyTree(const EsXmlNode& source);

  // Searches in pre-order from this node, which is level 1 of `depth`; a negative depth counts as 1.
  const EsXmlNode* FindNode(std::string_view name, int depth = kAnyDepth) const;
  EsXmlNode* FindNode(std::string_view name, int depth = kAnyDepth);
  // An empty `element` stands for any named one, and no `value` for a missing attribute.
  const EsXmlNode* FindNodeByAttribute(std::string_view element, std::string_view attribute,
                                       std::optional<std::string_view> value, int depth = kAnyDepth,
                                       AttributeTest test = AttributeTest::Equals) const;
  EsXmlNode* FindNodeByAttribute(std::string_view element, std::string_view attribute,
                                 std::optional<std::string_view> value, int depth = kAnyDepth,
                                 AttributeTest test = AttributeTest::Equals);

  // The text form. Level 0 indents nothing; level 1 indents each generation below by four spaces.
  std::string WriteText(int level = 0) const;

  struct ParseResult {
    int code;              // 0, or the state in which reading stopped: see esxml_text.cpp.
    std::size_t consumed;  // Up to and including the last token read.
    // Where the last token read starts, which on a failure is the one that did not fit; past the blanks at
    // the end when the text ran out first.
    std::size_t lastToken = 0;
    explicit operator bool() const { return code == 0; }
  };
  // Both read one element, which must have this node's name, and add its attributes and children to those
  // already here. The text ends at its first zero byte. What was read before a failure stays.
  // Parse keeps every attribute, in reverse order; ParseUnique keeps the order and a name's last value.
  ParseResult Parse(std::string_view text);
  ParseResult ParseUnique(std::string_view text);

 private:
  friend class EsXmlReader;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // Past this many attributes a node keeps an index of them, so that reading a start tag and looking up
  // its attributes take time in proportion to its length.
  static constexpr std::size_t kIndexedAttributeCount = 16;

  std::string& ValueOf(std::string_view name);
  const EsXmlAttribute* FindAttribute(std::string_view name) const;
  // After the attribute at the end was added.
  void IndexLastAttribute();
  // After attributes were inserted before others.
  void Reindex();

  std::string name_;
  std::vector<EsXmlAttribute> attributes_;
  // The place of each name's first attribute; empty while the node has few.
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstPlaces_;
  std::list<EsXmlNode> children_;
};

// A document is its root element, which is named "esxml". It has no lock. Its text form is read and written
// in esxml_text.cpp.
class CEsXmlDocument : public EsXmlNode {
 public:
  CEsXmlDocument() : EsXmlNode("esxml") {}
};

}  // namespace zorvane
