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

// What a caller describes its objects through. Operations that change the description lay the pane out and
// repaint it; those that are false have changed nothing.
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
  virtual bool SelectItem(std::optional<std::string_view> propertyClass,
                          std::optional<std::string_view> property,
                          std::optional<std::string_view> subproperty, RowPart part) = 0;
  virtual SelectedItem GetSelectedItem() const = 0;

  virtual PropertyNode* AddObject(std::string_view id, ObjectOptions options) = 0;
  virtual PropertyNode* AddPropertyClass(std::string_view object, std::string_view id,
                                         std::optional<std::string_view> title, std::string_view description,
                                         int visible) = 0;
  virtual PropertyNode* AddProperty(std::string_view object, std::string_view propertyClass,
                                    PropertyFields fields) = 0;
  virtual PropertyNode* AddSubproperty(std::string_view object, std::optional<std::string_view> propertyClass,
                                       std::string_view property, PropertyFields fields) = 0;
  virtual bool Remove(const PropertyPath& path) = 0;
  virtual bool RemoveNode(const PropertyNode* node, PropertyLevel level) = 0;
  virtual PropertyNode* Find(const PropertyPath& path) = 0;
  virtual const ObjectOptions* GetObjectOptions(std::string_view object) = 0;
  virtual std::optional<std::string> GetFilterTip(std::string_view object, int index) = 0;

  virtual bool SetVisible(const PropertyPath& path, int visible) = 0;
  virtual int GetVisible(const PropertyPath& path) = 0;
  virtual bool SetEnabled(const PropertyPath& path, int enabled) = 0;
  virtual int GetEnabled(const PropertyPath& path) = 0;
  virtual bool SetValue(const PropertyPath& path, const PropertyValue& value) = 0;
  virtual std::optional<PropertyValue> GetValue(const PropertyPath& path) = 0;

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
  bool SelectItem(std::optional<std::string_view> propertyClass, std::optional<std::string_view> property,
                  std::optional<std::string_view> subproperty, RowPart part) override;
  SelectedItem GetSelectedItem() const override { return selected_; }

  PropertyNode* AddObject(std::string_view id, ObjectOptions options) override;
  PropertyNode* AddPropertyClass(std::string_view object, std::string_view id,
                                 std::optional<std::string_view> title, std::string_view description,
                                 int visible) override;
  PropertyNode* AddProperty(std::string_view object, std::string_view propertyClass,
                            PropertyFields fields) override;
  PropertyNode* AddSubproperty(std::string_view object, std::optional<std::string_view> propertyClass,
                               std::string_view property, PropertyFields fields) override;
  bool Remove(const PropertyPath& path) override;
  bool RemoveNode(const PropertyNode* node, PropertyLevel level) override;
  PropertyNode* Find(const PropertyPath& path) override { return description_.Find(path); }
  const ObjectOptions* GetObjectOptions(std::string_view object) override {
    return description_.OptionsOf(object);
  }
  std::optional<std::string> GetFilterTip(std::string_view object, int index) override {
    return description_.GetFilterTip(object, index);
  }

  bool SetVisible(const PropertyPath& path, int visible) override;
  int GetVisible(const PropertyPath& path) override { return description_.GetVisible(path); }
  bool SetEnabled(const PropertyPath& path, int enabled) override;
  int GetEnabled(const PropertyPath& path) override { return description_.GetEnabled(path); }
  bool SetValue(const PropertyPath& path, const PropertyValue& value) override;
  std::optional<PropertyValue> GetValue(const PropertyPath& path) override {
    return description_.GetValue(path);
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

  void Changed();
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
