#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/inspector/inspector_layout.h"
#include "controls/inspector/inspector_painter.h"
#include "controls/inspector/property_description.h"
#include "controls/inspector/property_editors.h"
#include "controls/inspector/property_grid.h"
#include "controls/inspector/property_view.h"
#include "controls/view/view.h"

namespace zorvane {

struct SelectedItem {
  std::string propertyClass;
  std::string property;
  std::string subproperty;
};

// An id that may be none.
using OptionalId = std::optional<std::string_view>;

// What a caller describes its objects through, in the order of its operations. Those that change the
// description lay the pane out and repaint it; those that are false, or give none, have changed nothing.
// An id of a class or a property that is none searches the whole object, and an empty one finds nothing.
class IPropertyManager : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("C124E52A-8A34-46E2-AA8E-39641D02FDFC");

  virtual void ShowObjectList(bool show) = 0;
  virtual bool IsObjectListShown() const = 0;
  // An id that names no object clears the active one.
  virtual void SetActiveObject(std::string_view id) = 0;
  virtual const std::string& GetActiveObject() const = 0;
  // False without an active object, or when its sort mode or filter is fixed.
  virtual bool SetSortMode(int mode) = 0;
  virtual int GetSortMode() const = 0;
  virtual bool SetFilterIndex(int index) = 0;
  virtual int GetFilterIndex() const = 0;
  // None keeps an id and an empty one clears it. True when the selection or the part changed; false also
  // when the value being typed is refused.
  virtual bool SelectItem(OptionalId propertyClass, OptionalId property, OptionalId subproperty,
                          RowPart part) = 0;
  virtual SelectedItem GetSelectedItem() const = 0;

  // Refuses an empty id, one that is there, and filter buttons without pictures.
  virtual PropertyNode* AddObject(std::string_view id, ObjectOptions options) = 0;
  virtual bool RemoveObject(std::string_view id) = 0;
  virtual bool RemoveObjectNode(const PropertyNode* node) = 0;
  virtual PropertyNode* FindObject(std::string_view id) = 0;
  // The options of an object; 0, or none, when it is missing.
  virtual bool GetSortChangeable(std::string_view object) = 0;
  virtual int GetDefaultSort(std::string_view object) = 0;
  virtual int GetFilterMaxIndex(std::string_view object) = 0;
  virtual const ui::ImageList* GetFilterImageList(std::string_view object) = 0;
  // The tip of filter button `index`: the whole list for a negative one; none beyond the last button.
  virtual std::optional<std::string> GetFilterTip(std::string_view object, int index) = 0;
  virtual int GetDefaultFilter(std::string_view object) = 0;
  virtual bool GetDescriptionEnabled(std::string_view object) = 0;

  virtual PropertyNode* AddPropertyClass(std::string_view object, std::string_view id, OptionalId title,
                                         std::string_view description, int visible) = 0;
  virtual bool RemovePropertyClass(std::string_view object, std::string_view id) = 0;
  virtual bool RemovePropertyClassNode(const PropertyNode* node) = 0;
  virtual PropertyNode* FindPropertyClass(std::string_view object, std::string_view id) = 0;
  // Visibility is kept as given; the getters give 0 for an element that is missing.
  virtual bool SetPropertyClassVisible(std::string_view object, std::string_view id, int visible) = 0;
  virtual int GetPropertyClassVisible(std::string_view object, std::string_view id) = 0;

  virtual PropertyNode* AddProperty(std::string_view object, std::string_view propertyClass,
                                    PropertyFields fields) = 0;
  virtual bool RemoveProperty(std::string_view object, OptionalId propertyClass, std::string_view id) = 0;
  virtual bool RemovePropertyNode(const PropertyNode* node) = 0;
  virtual PropertyNode* FindProperty(std::string_view object, OptionalId propertyClass,
                                     std::string_view id) = 0;
  virtual bool SetPropertyVisible(std::string_view object, OptionalId propertyClass, std::string_view id,
                                  int visible) = 0;
  virtual int GetPropertyVisible(std::string_view object, OptionalId propertyClass, std::string_view id) = 0;
  virtual bool SetPropertyEnabled(std::string_view object, OptionalId propertyClass, std::string_view id,
                                  int enabled) = 0;
  virtual int GetPropertyEnabled(std::string_view object, OptionalId propertyClass, std::string_view id) = 0;
  virtual bool SetPropertyValue(std::string_view object, OptionalId propertyClass, std::string_view id,
                                const PropertyValue& value) = 0;
  virtual std::optional<PropertyValue> GetPropertyValue(std::string_view object, OptionalId propertyClass,
                                                        std::string_view id) = 0;
  // Of a property, or only the visible ones; 0 for anything else.
  virtual int CountSubproperties(const PropertyNode* node, bool visibleOnly) = 0;

  virtual PropertyNode* AddSubproperty(std::string_view object, OptionalId propertyClass,
                                       std::string_view property, PropertyFields fields) = 0;
  virtual bool RemoveSubproperty(std::string_view object, OptionalId propertyClass, OptionalId property,
                                 std::string_view id) = 0;
  virtual bool RemoveSubpropertyNode(const PropertyNode* node) = 0;
  virtual PropertyNode* FindSubproperty(std::string_view object, OptionalId propertyClass,
                                        OptionalId property, std::string_view id) = 0;
  virtual bool SetSubpropertyVisible(std::string_view object, OptionalId propertyClass, OptionalId property,
                                     std::string_view id, int visible) = 0;
  virtual int GetSubpropertyVisible(std::string_view object, OptionalId propertyClass, OptionalId property,
                                    std::string_view id) = 0;
  virtual bool SetSubpropertyValue(std::string_view object, OptionalId propertyClass, OptionalId property,
                                   std::string_view id, const PropertyValue& value) = 0;
  virtual std::optional<PropertyValue> GetSubpropertyValue(std::string_view object, OptionalId propertyClass,
                                                           OptionalId property, std::string_view id) = 0;

  // False while the pane or its grid has no window.
  virtual bool Relayout() = 0;
  virtual bool Repaint() = 0;
};

// A pane that shows the properties of one object at a time: a list of the objects, a tool row to sort and
// filter, the rows with their values, and the description of the selected one. The user edits values by
// typing or through the rows' providers; OnPropertyChanged tells of every value that the user commits.
class CViewPropertyManager : public CViewTool0, public IPropertyManager {
 public:
  CViewPropertyManager();
  ~CViewPropertyManager() override;

  QueryResult QueryInterface(const Guid& iid, void** out) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  void ShowObjectList(bool show) override;
  bool IsObjectListShown() const override { return showObjectList_; }
  void SetActiveObject(std::string_view id) override;
  const std::string& GetActiveObject() const override { return activeObject_; }
  bool SetSortMode(int mode) override;
  int GetSortMode() const override { return sortMode_; }
  bool SetFilterIndex(int index) override;
  int GetFilterIndex() const override { return filterIndex_; }
  bool SelectItem(OptionalId propertyClass, OptionalId property, OptionalId subproperty,
                  RowPart part) override;
  SelectedItem GetSelectedItem() const override { return selected_; }

  PropertyNode* AddObject(std::string_view id, ObjectOptions options) override {
    return Changed(description_.AddObject(id, std::move(options)));
  }
  bool RemoveObject(std::string_view id) override { return Remove(PropertyPath::Object(id)); }
  bool RemoveObjectNode(const PropertyNode* node) override { return Remove(node, PropertyLevel::Object); }
  PropertyNode* FindObject(std::string_view id) override { return description_.FindObject(id); }
  bool GetSortChangeable(std::string_view object) override { return Option(object).sortChangeable; }
  int GetDefaultSort(std::string_view object) override { return Option(object).defaultSort; }
  int GetFilterMaxIndex(std::string_view object) override { return Option(object).filterMaxIndex; }
  const ui::ImageList* GetFilterImageList(std::string_view object) override;
  std::optional<std::string> GetFilterTip(std::string_view object, int index) override {
    return description_.GetFilterTip(object, index);
  }
  int GetDefaultFilter(std::string_view object) override { return Option(object).defaultFilter; }
  bool GetDescriptionEnabled(std::string_view object) override { return Option(object).descriptionEnabled; }

  PropertyNode* AddPropertyClass(std::string_view object, std::string_view id, OptionalId title,
                                 std::string_view description, int visible) override {
    return Changed(description_.AddPropertyClass(object, id, title, description, visible));
  }
  bool RemovePropertyClass(std::string_view object, std::string_view id) override {
    return Remove(PropertyPath::Class(object, id));
  }
  bool RemovePropertyClassNode(const PropertyNode* node) override {
    return Remove(node, PropertyLevel::Class);
  }
  PropertyNode* FindPropertyClass(std::string_view object, std::string_view id) override {
    return description_.Find(PropertyPath::Class(object, id));
  }
  bool SetPropertyClassVisible(std::string_view object, std::string_view id, int visible) override {
    return Changed(description_.SetVisible(PropertyPath::Class(object, id), visible));
  }
  int GetPropertyClassVisible(std::string_view object, std::string_view id) override {
    return description_.GetVisible(PropertyPath::Class(object, id));
  }

  PropertyNode* AddProperty(std::string_view object, std::string_view propertyClass,
                            PropertyFields fields) override {
    return Changed(description_.AddProperty(object, propertyClass, std::move(fields)));
  }
  bool RemoveProperty(std::string_view object, OptionalId propertyClass, std::string_view id) override {
    return Remove(PropertyPath::Property(object, propertyClass, id));
  }
  bool RemovePropertyNode(const PropertyNode* node) override { return Remove(node, PropertyLevel::Property); }
  PropertyNode* FindProperty(std::string_view object, OptionalId propertyClass,
                             std::string_view id) override {
    return description_.Find(PropertyPath::Property(object, propertyClass, id));
  }
  bool SetPropertyVisible(std::string_view object, OptionalId propertyClass, std::string_view id,
                          int visible) override {
    return Changed(description_.SetVisible(PropertyPath::Property(object, propertyClass, id), visible));
  }
  int GetPropertyVisible(std::string_view object, OptionalId propertyClass, std::string_view id) override {
    return description_.GetVisible(PropertyPath::Property(object, propertyClass, id));
  }
  bool SetPropertyEnabled(std::string_view object, OptionalId propertyClass, std::string_view id,
                          int enabled) override {
    return Changed(description_.SetEnabled(PropertyPath::Property(object, propertyClass, id), enabled));
  }
  int GetPropertyEnabled(std::string_view object, OptionalId propertyClass, std::string_view id) override {
    return description_.GetEnabled(PropertyPath::Property(object, propertyClass, id));
  }
  bool SetPropertyValue(std::string_view object, OptionalId propertyClass, std::string_view id,
                        const PropertyValue& value) override {
    return Changed(description_.SetValue(PropertyPath::Property(object, propertyClass, id), value));
  }
  std::optional<PropertyValue> GetPropertyValue(std::string_view object, OptionalId propertyClass,
                                                std::string_view id) override {
    return description_.GetValue(PropertyPath::Property(object, propertyClass, id));
  }
  int CountSubproperties(const PropertyNode* node, bool visibleOnly) override {
    return zorvane::CountSubproperties(node, visibleOnly);
  }

  PropertyNode* AddSubproperty(std::string_view object, OptionalId propertyClass, std::string_view property,
                               PropertyFields fields) override {
    return Changed(description_.AddSubproperty(object, propertyClass, property, std::move(fields)));
  }
  bool RemoveSubproperty(std::string_view object, OptionalId propertyClass, OptionalId property,
                         std::string_view id) override {
    return Remove(PropertyPath::Subproperty(object, propertyClass, property, id));
  }
  bool RemoveSubpropertyNode(const PropertyNode* node) override {
    return Remove(node, PropertyLevel::Subproperty);
  }
  PropertyNode* FindSubproperty(std::string_view object, OptionalId propertyClass, OptionalId property,
                                std::string_view id) override {
    return description_.Find(PropertyPath::Subproperty(object, propertyClass, property, id));
  }
  bool SetSubpropertyVisible(std::string_view object, OptionalId propertyClass, OptionalId property,
                             std::string_view id, int visible) override {
    return Changed(
        description_.SetVisible(PropertyPath::Subproperty(object, propertyClass, property, id), visible));
  }
  int GetSubpropertyVisible(std::string_view object, OptionalId propertyClass, OptionalId property,
                            std::string_view id) override {
    return description_.GetVisible(PropertyPath::Subproperty(object, propertyClass, property, id));
  }
  bool SetSubpropertyValue(std::string_view object, OptionalId propertyClass, OptionalId property,
                           std::string_view id, const PropertyValue& value) override {
    return Changed(
        description_.SetValue(PropertyPath::Subproperty(object, propertyClass, property, id), value));
  }
  std::optional<PropertyValue> GetSubpropertyValue(std::string_view object, OptionalId propertyClass,
                                                   OptionalId property, std::string_view id) override {
    return description_.GetValue(PropertyPath::Subproperty(object, propertyClass, property, id));
  }

  bool Relayout() override;
  bool Repaint() override;

  // For the grid.
  // Takes what is typed, when anything is: false when the provider refuses it.
  bool EndEdit(bool commit, bool ask, bool reselect);
  void OnValueChosen(PropertyNode& row, const std::string& value, bool cancelled);
  bool SetExpanded(PropertyNode& row, bool expanded);
  bool ScrollRows(int rows);
  // Between the object list and the grid; false when the focus is on neither.
  bool CycleFocus();
  PropertyNode* CurrentRow();
  RowPart CurrentPart() const { return part_; }
  PropertyView& View() { return view_; }
  const InspectorLayout& Layout() const { return layout_; }
  InspectorLayout& Layout() { return layout_; }
  CViewProperty& Grid() { return grid_; }
  CPropertyObjectCombo& ObjectList() { return objectList_; }

  static constexpr int kRepeatTimer = 99;

 protected:
  // After the user committed a value. The ids are those of the description; none where a level is missing.
  virtual void OnPropertyChanged(const std::string& /*object*/, const std::string* /*propertyClass*/,
                                 const std::string* /*property*/, const std::string* /*subproperty*/) {}

  bool OnCreate() override;
  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseMove(const ui::MouseEvent& event) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnMouseUp(const ui::MouseEvent& event) override;
  void OnMouseLeave() override;
  void OnCaptureLost() override;
  bool OnWheel(const ui::WheelEvent& event) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnTimer(int id) override;

 private:
  enum class Tracking { Idle = 0, Hovering = 1, Pressed = 2 };

  // Rebuilds the shown copy after the description changed, when `done` says it did.
  template <typename Result>
  Result Changed(Result done) {
    if (done) Rebuild();
    return done;
  }
  void Rebuild();
  bool Remove(const PropertyPath& path) { return Remove(description_.Find(path), path.Level()); }
  bool Remove(const PropertyNode* node, PropertyLevel level) {
    return Changed(description_.RemoveNode(node, level));
  }
  // The options of an object, or the defaults of a missing one.
  const ObjectOptions& Option(std::string_view object);
  void ValidateState();
  void FillObjectList(bool rebuilt);
  void PlaceChildren();
  // Writes a committed value into the shown row and its description, and tells of it.
  void Commit(PropertyNode& row, const std::string& value);
  PropertyNode* DescriptionOf(const PropertyNode& row);
  void SetHovered(PaneTool tool);
  bool StepPressedTool();
  void Scrolled();
  void ClearMouse();

  PropertyDescription description_;
  bool rebuild_ = true;
  PropertyView view_;
  CPropertyObjectCombo objectList_;
  bool showObjectList_ = true;
  CViewProperty grid_;
  std::string activeObject_;
  int sortMode_ = -1;
  int filterIndex_ = -1;
  SelectedItem selected_;
  RowPart part_ = RowPart::None;
  InspectorLayout layout_;

  Tracking tracking_ = Tracking::Idle;
  PaneTool hot_;
  PaneTool pressed_;
  bool pressedOver_ = false;
  bool autoRepeat_ = false;
  int ticks_ = 0;
  int positionAtPress_ = 0;
  int pressY_ = 0;
};

}  // namespace zorvane
