#include "controls/inspector/property_description.h"

#include <algorithm>
#include <utility>

namespace zorvane {
namespace {

int Flag(int value) { return std::clamp(value, 0, 1); }

bool Holds(const PropertyNode& scope, const PropertyNode* node) {
  if (&scope == node) return true;
  return std::any_of(scope.children.begin(), scope.children.end(),
                     [node](const PropertyNode& child) { return Holds(child, node); });
}

}  // namespace

PropertyLevel PropertyPath::Level() const {
  if (subproperty) return PropertyLevel::Subproperty;
  if (property) return PropertyLevel::Property;
  if (propertyClass) return PropertyLevel::Class;
  return PropertyLevel::Object;
}

const std::optional<std::string>& PropertyPath::IdAt(PropertyLevel level) const {
  switch (level) {
    case PropertyLevel::Class:
      return propertyClass;
    case PropertyLevel::Property:
      return property;
    default:
      return subproperty;
  }
}

PropertyNode* PropertyDescription::AddObject(std::string_view id, ObjectOptions options) {
  options.filterMaxIndex = std::max(options.filterMaxIndex, 0);
  if (id.empty() || FindObject(id) || (options.filterMaxIndex > 0 && options.filterImages.Count() == 0))
    return nullptr;
  options.defaultSort = Flag(options.defaultSort);
  options.defaultFilter = std::clamp(options.defaultFilter, 0, options.filterMaxIndex);
  PropertyNode& object = root_.AppendChild(PropertyLevel::Object);
  object.id = id;
  object.title = id;
  object.options = std::move(options);
  return &object;
}

PropertyNode* PropertyDescription::AddPropertyClass(std::string_view object, std::string_view id,
                                                    std::optional<std::string_view> title,
                                                    std::string_view description, int visible) {
  PropertyFields fields{.id = std::string(id),
                        .title = title ? std::optional<std::string>(*title) : std::nullopt,
                        .description = std::string(description)};
  PropertyNode* row = AddRow(FindObject(object), FindObject(object), PropertyLevel::Class, std::move(fields));
  if (row) row->visible = visible;
  return row;
}

PropertyNode* PropertyDescription::AddProperty(std::string_view object, std::string_view propertyClass,
                                               PropertyFields fields) {
  if (propertyClass.empty()) return nullptr;
  return AddRow(Find(PropertyPath::Class(object, propertyClass)), FindObject(object), PropertyLevel::Property,
                std::move(fields));
}

PropertyNode* PropertyDescription::AddSubproperty(std::string_view object,
                                                  std::optional<std::string_view> propertyClass,
                                                  std::string_view property, PropertyFields fields) {
  if (property.empty()) return nullptr;
  return AddRow(Find(PropertyPath::Property(object, propertyClass, property)), FindObject(object),
                PropertyLevel::Subproperty, std::move(fields));
}

PropertyNode* PropertyDescription::AddRow(PropertyNode* parent, PropertyNode* object, PropertyLevel level,
                                          PropertyFields fields) {
  if (!parent || !object || fields.id.empty() || object->FindBelow(level, fields.id)) return nullptr;
  PropertyNode& row = parent->AppendChild(level);
  row.id = fields.id;
  // An empty title, like a missing one, is the id.
  row.title = fields.title && !fields.title->empty() ? *fields.title : fields.id;
  row.description = std::move(fields.description);
  row.value = std::move(fields.value);
  row.display = std::move(fields.display);
  row.alias = Flag(fields.alias);
  row.filter = fields.filter;
  row.factory = std::move(fields.factory);
  row.visible = Flag(fields.visible);
  row.enabled = Flag(fields.enabled);
  return &row;
}

PropertyNode* PropertyDescription::FindObject(std::string_view id) {
  if (id.empty()) return nullptr;
  for (PropertyNode& object : root_.children) {
    if (object.id == id) return &object;
  }
  return nullptr;
}

PropertyNode* PropertyDescription::Find(const PropertyPath& path) {
  PropertyNode* scope = FindObject(path.object);
  const PropertyLevel target = path.Level();
  for (int level = static_cast<int>(PropertyLevel::Class); scope && level <= static_cast<int>(target);
       ++level) {
    const auto at = static_cast<PropertyLevel>(level);
    const std::optional<std::string>& id = path.IdAt(at);
    if (!id) continue;
    scope = id->empty() ? nullptr : scope->FindBelow(at, *id);
  }
  return scope && scope->level == target ? scope : nullptr;
}

bool PropertyDescription::RemoveNode(const PropertyNode* node, PropertyLevel level) {
  if (!node || node->level != level || !node->parent || !Contains(node)) return false;
  return node->parent->RemoveChild(node);
}

bool PropertyDescription::SetVisible(const PropertyPath& path, int visible) {
  PropertyNode* node = path.Level() == PropertyLevel::Object ? nullptr : Find(path);
  if (node) node->visible = visible;
  return node != nullptr;
}

int PropertyDescription::GetVisible(const PropertyPath& path) {
  const PropertyNode* node = path.Level() == PropertyLevel::Object ? nullptr : Find(path);
  return node ? node->visible : 0;
}

bool PropertyDescription::SetEnabled(const PropertyPath& path, int enabled) {
  PropertyNode* node = path.Level() == PropertyLevel::Property ? Find(path) : nullptr;
  if (node) node->enabled = enabled;
  return node != nullptr;
}

int PropertyDescription::GetEnabled(const PropertyPath& path) {
  const PropertyNode* node = path.Level() == PropertyLevel::Property ? Find(path) : nullptr;
  return node ? node->enabled : 0;
}

bool PropertyDescription::SetValue(const PropertyPath& path, const PropertyValue& value) {
  PropertyNode* node = path.Level() >= PropertyLevel::Property ? Find(path) : nullptr;
  if (!node) return false;
  node->value = value.value;
  node->display = value.display;
  node->alias = Flag(value.alias);
  return true;
}

std::optional<PropertyValue> PropertyDescription::GetValue(const PropertyPath& path) {
  const PropertyNode* node = path.Level() >= PropertyLevel::Property ? Find(path) : nullptr;
  if (!node) return std::nullopt;
  return PropertyValue{node->value, node->display, node->alias};
}

const ObjectOptions* PropertyDescription::OptionsOf(std::string_view object) {
  const PropertyNode* node = FindObject(object);
  return node ? &node->options : nullptr;
}

std::optional<std::string> PropertyDescription::GetFilterTip(std::string_view object, int index) {
  const ObjectOptions* options = OptionsOf(object);
  if (!options || options->filterMaxIndex <= 0 || index > options->filterMaxIndex) return std::nullopt;
  const std::string& tips = options->filterTips;
  if (index < 0) return tips;
  std::size_t start = 0;
  for (int field = 0; field < index; ++field) {
    const std::size_t end = tips.find(';', start);
    if (end == std::string::npos) return std::string();
    start = end + 1;
  }
  const std::size_t end = tips.find(';', start);
  return end == std::string::npos ? std::string() : tips.substr(start, end - start);
}

bool PropertyDescription::Contains(const PropertyNode* node) const { return node && Holds(root_, node); }

int CountSubproperties(const PropertyNode* node, bool visibleOnly) {
  if (!node || node->level != PropertyLevel::Property) return 0;
  return static_cast<int>(
      std::count_if(node->children.begin(), node->children.end(),
                    [visibleOnly](const PropertyNode& n) { return !visibleOnly || n.visible; }));
}

}  // namespace zorvane
