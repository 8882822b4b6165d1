#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/inspector/property_node.h"

namespace zorvane {

// Names an element of a description. The deepest id given says the level. An id of a level in between
// narrows the search to that element; none searches the whole level above, and an empty one finds nothing.
struct PropertyPath {
  static PropertyPath Object(std::string_view object) { return {std::string(object), {}, {}, {}}; }
  static PropertyPath Class(std::string_view object, std::string_view propertyClass) {
    return {std::string(object), std::string(propertyClass), {}, {}};
  }
  static PropertyPath Property(std::string_view object, std::optional<std::string_view> propertyClass,
                               std::string_view property) {
    return {std::string(object), Copy(propertyClass), std::string(property), {}};
  }
  static PropertyPath Subproperty(std::string_view object, std::optional<std::string_view> propertyClass,
                                  std::optional<std::string_view> property, std::string_view subproperty) {
    return {std::string(object), Copy(propertyClass), Copy(property), std::string(subproperty)};
  }

  PropertyLevel Level() const;
  const std::optional<std::string>& IdAt(PropertyLevel level) const;

  std::string object;
  std::optional<std::string> propertyClass;
  std::optional<std::string> property;
  std::optional<std::string> subproperty;

 private:
  static std::optional<std::string> Copy(std::optional<std::string_view> id) {
    return id ? std::optional<std::string>(*id) : std::nullopt;
  }
};

struct PropertyValue {
  std::string value;
  std::string display;
  int alias = 0;
};

// The objects that an inspector describes, with their classes, properties and subproperties in the order of
// adding. An id is unique among the elements of its level in one object, and objects among themselves. An
// operation that refuses changes nothing.
class PropertyDescription {
 public:
  // Refuses an empty id, one that is there, and filter buttons without pictures.
  PropertyNode* AddObject(std::string_view id, ObjectOptions options);
  PropertyNode* AddPropertyClass(std::string_view object, std::string_view id,
                                 std::optional<std::string_view> title, std::string_view description,
                                 int visible);
  PropertyNode* AddProperty(std::string_view object, std::string_view propertyClass, PropertyFields fields);
  PropertyNode* AddSubproperty(std::string_view object, std::optional<std::string_view> propertyClass,
                               std::string_view property, PropertyFields fields);

  PropertyNode* Find(const PropertyPath& path);
  PropertyNode* FindObject(std::string_view id);
  // Removes the element with all below it; false when it is not this description's, or not of that level.
  bool RemoveNode(const PropertyNode* node, PropertyLevel level);
  bool Remove(const PropertyPath& path) { return RemoveNode(Find(path), path.Level()); }

  // These are false, and the getters give 0, for an element that is missing.
  bool SetVisible(const PropertyPath& path, int visible);
  int GetVisible(const PropertyPath& path);
  bool SetEnabled(const PropertyPath& path, int enabled);
  int GetEnabled(const PropertyPath& path);
  bool SetValue(const PropertyPath& path, const PropertyValue& value);
  std::optional<PropertyValue> GetValue(const PropertyPath& path);

  // The options of an object; none when it is missing.
  const ObjectOptions* OptionsOf(std::string_view object);
  // The tip of filter button `index`: the whole list for a negative one; none beyond the last button.
  std::optional<std::string> GetFilterTip(std::string_view object, int index);

  // Whether `node` lies in this description.
  bool Contains(const PropertyNode* node) const;
  const PropertyNode& Root() const { return root_; }
  PropertyNode& Root() { return root_; }

 private:
  PropertyNode* AddRow(PropertyNode* parent, PropertyNode* object, PropertyLevel level,
                       PropertyFields fields);

  PropertyNode root_;
};

// The number of subproperties of a property, or only of the visible ones; 0 for anything else.
int CountSubproperties(const PropertyNode* node, bool visibleOnly);

}  // namespace zorvane
