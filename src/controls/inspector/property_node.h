#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controls/chooser/property_provider.h"
#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/icons.h"
#include "ui/image.h"

namespace zorvane {

// The four levels of what an inspector shows, under a root that holds the objects.
enum class PropertyLevel { Root = 0, Object = 1, Class = 2, Property = 3, Subproperty = 4 };

// How an object is sorted and filtered.
struct ObjectOptions {
  bool sortChangeable = false;  // The user may change the sort mode; the tool row shows the sort buttons.
  int defaultSort = 0;          // 0 by category, 1 alphabetically.
  int filterMaxIndex = 0;       // From 1, the tool row shows filter buttons 0 to this one.
  ui::ImageList filterImages;   // Picture i goes on filter button i.
  std::string filterTips;       // The buttons' tips, each followed by ";".
  int defaultFilter = 0;
  bool descriptionEnabled = false;
};

// What a caller gives for a property or a subproperty. A subproperty has no filter and no enabled state of
// its own: it follows its property.
struct PropertyFields {
  std::string id;
  std::optional<std::string> title;  // The id when none or an empty one is given.
  std::string description;
  std::string value;
  std::string display;
  int alias = 0;  // The shown text stands for the value, and is bold.
  int filter = 0;
  ProviderFactory factory;
  int visible = 1;
  int enabled = 1;
};

// Where a shown row's parts lie, in content pixels: from the top of the first row, before scrolling.
struct RowCells {
  int top = 0;
  int height = 0;  // 16, or 0 for a row that is not shown.
  ui::Rect expander;
  ui::Rect title;
  ui::Rect value;
  ui::Rect image;
  ui::Rect valueText;
  ui::Rect button;
};

enum class ButtonLook { Normal = 0, Hot = 1, Pressed = 2 };

// One element of an inspector's description, or of the copy that it shows. The copy adds what the row's
// provider says and where the row lies. Children stay at their addresses until they are removed.
struct PropertyNode {
  explicit PropertyNode(PropertyLevel level = PropertyLevel::Root, PropertyNode* parent = nullptr)
      : level(level), parent(parent) {}
  PropertyNode(const PropertyNode&) = delete;
  PropertyNode& operator=(const PropertyNode&) = delete;

  // In pre-order from this node on, itself included.
  PropertyNode* Find(PropertyLevel wanted, std::string_view wantedId);
  // Only below this node.
  PropertyNode* FindBelow(PropertyLevel wanted, std::string_view wantedId);
  PropertyNode& AppendChild(PropertyLevel childLevel);
  // Right after `after`, or first without one.
  PropertyNode& InsertChildAfter(const PropertyNode* after, PropertyLevel childLevel);
  bool RemoveChild(const PropertyNode* child);
  // Takes everything a caller described: the name, the texts and flags, the options and the factory.
  void CopyFields(const PropertyNode& from);

  // A subproperty follows its property.
  bool IsEnabled() const;
  // Properties are listed only under their own filter index.
  bool IsListedUnder(int filterIndex) const {
    return level != PropertyLevel::Property || filter == filterIndex;
  }
  bool HasChildren() const { return !children.empty(); }

  PropertyLevel level;
  PropertyNode* parent;
  std::string id;
  std::string title;
  std::string description;
  std::string value;    // A property with subproperties holds their values joined by ",".
  std::string display;  // Shown in place of the value.
  int alias = 0;
  int filter = 0;
  int visible = 1;
  int enabled = 1;
  int expanding = 1;
  ProviderFactory factory;
  ObjectOptions options;
  std::list<PropertyNode> children;

  // Only in the shown copy.
  std::unique_ptr<IPropertyProvider> provider;
  bool providerMade = false;  // The factory is called at most once.
  RowCells cells;
  ui::Image icon;
  ui::Color color = 0;
  bool typed = false;  // The value can be typed in place.
  int popup = 0;       // Non-zero: the provider has a popup, and the current row a button for it.
  ButtonLook buttonLook = ButtonLook::Normal;
};

// Keeps a property's value and its subproperties' values in step, after either changed. `refresh` is called
// on every node that got a new value, and on `node` itself. False when the number of values differs from
// the number of subproperties, or a subproperty has no property.
bool SyncCompositeValue(PropertyNode& node, const std::function<void(PropertyNode&)>& refresh);

}  // namespace zorvane
