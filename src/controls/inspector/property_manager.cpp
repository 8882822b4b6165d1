#include "controls/inspector/property_manager.h"

#include <algorithm>
#include <utility>

#include "platform/gbk.h"

namespace zorvane {
namespace {

constexpr int kTickMilliseconds = 10;
constexpr int kTicksToRepeat = 25;
constexpr int kTicksAfterRepeat = 19;

bool IsValueRow(const PropertyNode& row) {
  return row.level == PropertyLevel::Property || row.level == PropertyLevel::Subproperty;
}

// Takes `id` when it is not none: empty clears, and any other must name an element under the object.
bool Take(std::string& selected, std::optional<std::string_view> id, PropertyNode* object,
          PropertyLevel level) {
  if (!id || *id == selected) return false;
  if (!id->empty() && (!object || !object->FindBelow(level, *id))) return false;
  selected = *id;
  return true;
}

}  // namespace

CViewPropertyManager::CViewPropertyManager() {
  objectList_.host = this;
  grid_.host = this;
}

CViewPropertyManager::~CViewPropertyManager() {
  // The providers go before the windows that their popups belong to; deleting one closes its popup
  // without calling back, and is all that they are told.
  view_.Clear(false);
}

QueryResult CViewPropertyManager::QueryInterface(const Guid& iid, void** out) {
  if (out && iid == IPropertyManager::kIid) {
    *out = static_cast<IPropertyManager*>(this);
    return QueryResult::Found;
  }
  return CViewTool0::QueryInterface(iid, out);
}

bool CViewPropertyManager::OnCreate() {
  if (!objectList_.Create(this, {.visible = false})) return false;
  objectList_.SetId(CPropertyObjectCombo::kId);
  objectList_.onSelect = [this] { SetActiveObject(objectList_.Text()); };
  return grid_.Create(this);
}

void CViewPropertyManager::OnSize(ui::Size /*client*/) { Relayout(); }

void CViewPropertyManager::Rebuild() {
  rebuild_ = true;
  Relayout();
  Repaint();
}

void CViewPropertyManager::ShowObjectList(bool show) {
  if (std::exchange(showObjectList_, show) == show) return;
  Relayout();
  Repaint();
}

void CViewPropertyManager::SetActiveObject(std::string_view id) {
  if (description_.FindObject(id)) {
    if (id == activeObject_) return;
    activeObject_ = id;
  } else if (!activeObject_.empty()) {
    activeObject_.clear();
  } else {
    return;
  }
  Rebuild();
}

bool CViewPropertyManager::SetSortMode(int mode) {
  const ObjectOptions* options = description_.OptionsOf(activeObject_);
  if (!options || !options->sortChangeable) return false;
  mode = std::clamp(mode, 0, 1);
  if (std::exchange(sortMode_, mode) != mode) Rebuild();
  return true;
}

bool CViewPropertyManager::SetFilterIndex(int index) {
  const ObjectOptions* options = description_.OptionsOf(activeObject_);
  if (!options || options->filterMaxIndex <= 0) return false;
  index = std::clamp(index, 0, options->filterMaxIndex);
  if (std::exchange(filterIndex_, index) != index) {
    Relayout();
    Repaint();
  }
  return true;
}

bool CViewPropertyManager::SelectItem(std::optional<std::string_view> propertyClass,
                                      std::optional<std::string_view> property,
                                      std::optional<std::string_view> subproperty, RowPart part) {
  if (!EndEdit(true, false, true)) return false;
  PropertyNode* object = description_.FindObject(activeObject_);
  bool changed = Take(selected_.propertyClass, propertyClass, object, PropertyLevel::Class);
  changed = Take(selected_.property, property, object, PropertyLevel::Property) || changed;
  changed = Take(selected_.subproperty, subproperty, object, PropertyLevel::Subproperty) || changed;

  const PropertyNode* row = CurrentRow();
  const bool enabled = !row || row->IsEnabled();
  if (part == RowPart::Button && !(row && enabled && row->popup)) part = RowPart::None;
  if (part == RowPart::Text && !(row && enabled && row->typed)) part = RowPart::None;
  if (part == RowPart::Text && grid_.edit.Exists()) {
    CPropertyValueEdit& edit = grid_.edit;
    edit.Hide();
    edit.SetFont(row->alias ? ui::kBoldFont : ui::kDefaultFont);
    edit.startText = row->display.empty() ? row->value : row->display;
    edit.SetText(edit.startText);
    edit.SelectAll();
    edit.SetFocus();
  }
  const bool partChanged = std::exchange(part_, part) != part;
  if (changed) {
    Relayout();
    Repaint();
    return true;
  }
  if (partChanged) grid_.RebuildSurface();
  return partChanged;
}

PropertyNode* CViewPropertyManager::CurrentRow() {
  PropertyNode* row = view_.FindRow(PropertyLevel::Class, selected_.propertyClass);
  if (!selected_.property.empty()) row = view_.FindRow(PropertyLevel::Property, selected_.property);
  if (!selected_.subproperty.empty()) row = view_.FindRow(PropertyLevel::Subproperty, selected_.subproperty);
  return row;
}

PropertyNode* CViewPropertyManager::DescriptionOf(const PropertyNode& row) {
  PropertyNode* object = description_.FindObject(activeObject_);
  return object ? object->FindBelow(row.level, row.id) : nullptr;
}

bool CViewPropertyManager::EndEdit(bool commit, bool ask, bool reselect) {
  if (part_ != RowPart::Text) return true;
  PropertyNode* row = !selected_.property.empty()
                          ? view_.FindRow(PropertyLevel::Property, selected_.property)
                          : view_.FindRow(PropertyLevel::Subproperty, selected_.subproperty);
  IPropertyProvider* provider = row ? PropertyView::ProviderOf(*row) : nullptr;
  if (!provider) return true;
  CPropertyValueEdit& edit = grid_.edit;
  const std::string typed = edit.Text();
  std::string text = typed;
  const ValueCheck check = provider->ValidateText(text, ask);
  std::optional<std::string> shown;
  if (check == ValueCheck::Valid) shown = text;
  if (check == ValueCheck::Abandon) shown = row->value;
  if (shown && provider->UsesDisplayText()) {
    if (std::optional<std::string> display = provider->DisplayTextOf(*shown)) shown = std::move(display);
  }
  if (shown && *shown != typed) edit.SetText(*shown);
  if (check != ValueCheck::Valid) {
    if (reselect) {
      edit.SelectAll();
      edit.SetFocus();
    }
    return false;
  }
  if (!commit) return true;
  edit.startText = *shown;
  // One edit ends here more than once (when the editor loses the focus and when the row's part moves on),
  // and a value only looked at ends here too: only a new value is committed and told of.
  if (text != row->value) Commit(*row, text);
  return true;
}

void CViewPropertyManager::Commit(PropertyNode& row, const std::string& value) {
  row.value = value;
  SyncCompositeValue(row, &PropertyView::RefreshFromProvider);
  PropertyNode* described = DescriptionOf(row);
  if (!described) return;
  described->value = value;
  SyncCompositeValue(*described, nullptr);
  std::vector<const std::string*> ids;  // From the described element up to its class.
  for (const PropertyNode* node = described; node && node->level > PropertyLevel::Object; node = node->parent)
    ids.push_back(&node->id);
  const bool sub = described->level == PropertyLevel::Subproperty;
  const auto at = [&ids](std::size_t i) { return i < ids.size() ? ids[i] : nullptr; };
  OnPropertyChanged(activeObject_, sub ? at(2) : at(1), sub ? at(1) : at(0), sub ? at(0) : nullptr);
}

void CViewPropertyManager::OnValueChosen(PropertyNode& row, const std::string& value, bool cancelled) {
  if (IPropertyProvider* provider = PropertyView::ProviderOf(row)) provider->Destroy();
  if (!cancelled && IsValueRow(row) && value != row.value) Commit(row, value);
  // The grid may never have lost the focus to the popup, so the row goes back to its first part here.
  grid_.SetFocus();
  if (part_ == RowPart::Button) SelectItem(std::nullopt, std::nullopt, std::nullopt, RowPart::Row);
  grid_.RebuildSurface();
}

bool CViewPropertyManager::SetExpanded(PropertyNode& row, bool expanded) {
  if (row.level != PropertyLevel::Class && row.level != PropertyLevel::Property) return false;
  if (!row.HasChildren() || (row.expanding != 0) == expanded) return false;
  row.expanding = row.expanding ? 0 : 1;
  if (PropertyNode* described = DescriptionOf(row)) described->expanding = row.expanding;
  return true;
}

bool CViewPropertyManager::ScrollRows(int rows) {
  if (!layout_.ScrollRows(rows)) return false;
  Scrolled();
  return true;
}

bool CViewPropertyManager::CycleFocus() {
  ui::Window* focused = Focused();
  if (focused == &grid_ || focused == &grid_.edit) {
    if (showObjectList_) objectList_.SetFocus();
    return true;
  }
  if (focused != &objectList_) return false;
  grid_.SetFocus();
  return true;
}

const ObjectOptions& CViewPropertyManager::Option(std::string_view object) {
  static const ObjectOptions kMissing;
  const ObjectOptions* options = description_.OptionsOf(object);
  return options ? *options : kMissing;
}

const ui::ImageList* CViewPropertyManager::GetFilterImageList(std::string_view object) {
  const ObjectOptions* options = description_.OptionsOf(object);
  return options ? &options->filterImages : nullptr;
}

void CViewPropertyManager::ValidateState() {
  PropertyNode* object = description_.FindObject(activeObject_);
  if (!object) {
    activeObject_.clear();
    sortMode_ = filterIndex_ = -1;
    selected_ = {};
    return;
  }
  const ObjectOptions& options = object->options;
  sortMode_ = sortMode_ < 0 || !options.sortChangeable ? options.defaultSort : std::clamp(sortMode_, 0, 1);
  filterIndex_ =
      filterIndex_ < 0 ? options.defaultFilter : std::clamp(filterIndex_, 0, options.filterMaxIndex);
  const auto keep = [object](std::string& id, PropertyLevel level) {
    if (!id.empty() && !object->FindBelow(level, id)) id.clear();
  };
  keep(selected_.propertyClass, PropertyLevel::Class);
  keep(selected_.property, PropertyLevel::Property);
  keep(selected_.subproperty, PropertyLevel::Subproperty);
  if (!selected_.propertyClass.empty()) {
    selected_.property.clear();
    selected_.subproperty.clear();
  } else if (!selected_.property.empty()) {
    selected_.subproperty.clear();
  }
}

bool CViewPropertyManager::Relayout() {
  if (!Exists() || !grid_.Exists()) return false;
  const bool rebuilt = rebuild_;
  if (rebuilt) {
    part_ = RowPart::None;
    ValidateState();
    view_.Build(description_.FindObject(activeObject_),
                sortMode_ == 1 ? SortMode::Alphabetical : SortMode::Category);
  }
  layout_.Arrange(view_.Object(), ClientRect().Extent(), showObjectList_, filterIndex_,
                  {selected_.property, selected_.subproperty});
  FillObjectList(rebuilt);
  ClearMouse();
  PlaceChildren();
  if (rebuilt) grid_.ResetTracking();
  grid_.RebuildSurface();
  rebuild_ = false;
  return true;
}

bool CViewPropertyManager::Repaint() {
  if (!Exists() || !grid_.Exists()) return false;
  Invalidate();
  grid_.Invalidate();
  return true;
}

void CViewPropertyManager::FillObjectList(bool rebuilt) {
  const std::string noted = objectList_.Text();
  if (rebuilt) {
    std::string ids;
    for (const PropertyNode& object : description_.Root().children) ids += object.id + ";";
    std::string entries;
    for (int i = 0; i < objectList_.Count(); ++i) entries += objectList_.TextAt(i) + ";";
    if (ids + ";" != entries) {
      objectList_.Clear();
      for (const PropertyNode& object : description_.Root().children) objectList_.Add(object.id);
      objectList_.Add("");
    }
  }
  if (noted == activeObject_ && objectList_.Selection() >= 0) return;
  // The entry that is the id itself: another one may begin with it.
  objectList_.Select(activeObject_.empty() ? objectList_.Count() - 1 : objectList_.Find(activeObject_));
}

void CViewPropertyManager::PlaceChildren() {
  objectList_.SetBounds(layout_.objectList);
  objectList_.Show(!layout_.objectList.IsEmpty());
  grid_.SetBounds(layout_.grid);
  grid_.Show(!layout_.grid.IsEmpty());
}

void CViewPropertyManager::OnPaint(ui::Canvas& canvas) {
  PaneLooks looks{.sortMode = sortMode_,
                  .filterIndex = filterIndex_,
                  .hot = tracking_ == Tracking::Hovering ? hot_ : PaneTool{},
                  .pressed = tracking_ == Tracking::Pressed ? pressed_ : PaneTool{},
                  .pressedOver = pressedOver_};
  if (const ObjectOptions* options = description_.OptionsOf(activeObject_))
    looks.filterImages = options->filterImages;
  PropertyNode* object = description_.FindObject(activeObject_);
  const PropertyNode* item = nullptr;
  const std::pair<PropertyLevel, const std::string*> selection[] = {
      {PropertyLevel::Subproperty, &selected_.subproperty},
      {PropertyLevel::Property, &selected_.property},
      {PropertyLevel::Class, &selected_.propertyClass}};
  for (const auto& [level, id] : selection) {
    if (object && !item && !id->empty()) item = object->FindBelow(level, *id);
  }
  if (item) {
    looks.title = item->title;
    looks.description = item->description;
  }
  PaintPane(canvas, ClientRect().Extent(), layout_, looks);
}

void CViewPropertyManager::ClearMouse() {
  KillTimer(kRepeatTimer);
  tracking_ = Tracking::Idle;
  hot_ = pressed_ = {};
  pressedOver_ = autoRepeat_ = false;
  ticks_ = 0;
  SetCursor(ui::Cursor::Arrow);
}

void CViewPropertyManager::SetHovered(PaneTool tool) {
  if (tool == hot_) return;
  hot_ = tool;
  SetToolTip("");
  const ui::Rect box = layout_.ToolBox(tool);
  if (tool.kind == PaneToolKind::Sort) SetToolTip(tool.index == 0 ? "按分类排序"_gbk : "按字母排序"_gbk, box);
  if (tool.kind == PaneToolKind::Filter)
    SetToolTip(GetFilterTip(activeObject_, tool.index).value_or(""), box);
}

void CViewPropertyManager::OnMouseMove(const ui::MouseEvent& event) {
  const PaneTool hit = layout_.HitTestPane(event.position);
  if (tracking_ != Tracking::Pressed) {
    SetHovered(hit);
    tracking_ = hit.kind == PaneToolKind::None ? Tracking::Idle : Tracking::Hovering;
    Repaint();
    return;
  }
  const bool over = hit == pressed_;
  if (over != pressedOver_) {
    pressedOver_ = over;
    autoRepeat_ = over && pressed_.kind == PaneToolKind::Scroll && !pressed_.Is(ScrollPart::Thumb);
    Repaint();
  }
  if (pressed_.Is(ScrollPart::Thumb) && layout_.DragThumb(positionAtPress_, pressY_, event.position.y))
    Scrolled();
}

void CViewPropertyManager::OnMouseLeave() {
  if (tracking_ != Tracking::Hovering) return;
  SetHovered({});
  tracking_ = Tracking::Idle;
  Repaint();
}

void CViewPropertyManager::OnMouseDown(const ui::MouseEvent& event) {
  CViewTool0::OnMouseDown(event);
  if (event.button != ui::MouseButton::Left || tracking_ == Tracking::Pressed) return;
  const PaneTool tool = tracking_ == Tracking::Hovering ? hot_ : layout_.HitTestPane(event.position);
  if (tool.kind == PaneToolKind::None) return;
  pressed_ = tool;
  pressedOver_ = true;
  pressY_ = event.position.y;
  positionAtPress_ = layout_.position;
  autoRepeat_ = tool.kind == PaneToolKind::Scroll && !tool.Is(ScrollPart::Thumb);
  tracking_ = Tracking::Pressed;
  if (autoRepeat_) {
    ticks_ = 0;
    SetTimer(kRepeatTimer, kTickMilliseconds);
    StepPressedTool();
  }
  Repaint();
}

bool CViewPropertyManager::StepPressedTool() {
  bool moved = false;
  if (pressed_.Is(ScrollPart::UpArrow)) moved = layout_.ScrollLineUp();
  if (pressed_.Is(ScrollPart::DownArrow)) moved = layout_.ScrollLineDown();
  if (pressed_.Is(ScrollPart::TrackAbove)) moved = layout_.ScrollPageUp();
  if (pressed_.Is(ScrollPart::TrackBelow)) moved = layout_.ScrollPageDown();
  if (moved) Scrolled();
  return moved;
}

void CViewPropertyManager::OnMouseUp(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left || tracking_ != Tracking::Pressed) return;
  const PaneTool tool = pressed_;
  const bool over = pressedOver_;
  ClearMouse();
  Repaint();
  if (over && tool.kind == PaneToolKind::Sort && tool.index != sortMode_) SetSortMode(tool.index);
  if (over && tool.kind == PaneToolKind::Filter && tool.index != filterIndex_) SetFilterIndex(tool.index);
}

void CViewPropertyManager::OnCaptureLost() {
  if (tracking_ == Tracking::Idle) return;
  ClearMouse();
  Repaint();
}

void CViewPropertyManager::OnTimer(int id) {
  if (id != kRepeatTimer) return CViewTool0::OnTimer(id);
  if (!autoRepeat_) {
    if (tracking_ != Tracking::Pressed || pressed_.kind != PaneToolKind::Scroll) KillTimer(kRepeatTimer);
    return;
  }
  if (++ticks_ <= kTicksToRepeat) return;
  ticks_ = kTicksAfterRepeat;
  if (!StepPressedTool()) KillTimer(kRepeatTimer);
}

bool CViewPropertyManager::OnWheel(const ui::WheelEvent& event) {
  if (!ClientRect().IsEmpty()) ScrollRows(-event.Notches());
  return true;
}

bool CViewPropertyManager::OnKeyDown(const ui::KeyEvent& event) {
  if (event.key != ui::Key::Tab) return false;
  if (event.shift && showObjectList_) {
    objectList_.SetFocus();
  } else {
    grid_.SetFocus();
  }
  return true;
}

void CViewPropertyManager::Scrolled() {
  grid_.RebuildSurface();
  Repaint();
}

}  // namespace zorvane
