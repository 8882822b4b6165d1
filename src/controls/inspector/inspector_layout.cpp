#include "controls/inspector/inspector_layout.h"

#include <algorithm>
#include <cmath>

#include "controls/inspector/property_view.h"

namespace zorvane {
namespace {

constexpr int kListTop = 4;
constexpr int kListBottom = 26;
constexpr int kSeparatorWidth = 4;
constexpr int kScrollBarWidth = 16;
constexpr int kArrowHeight = 16;
constexpr int kDescriptionHeight = 40;
constexpr int kBelowFrame = 43;
constexpr int kImageWidth = 20;
constexpr int kImageHeight = 14;
constexpr int kButtonSize = 16;

// A rectangle's top for a box of `size` in the middle of the row.
int Centre(const RowCells& cells, int size) {
  return cells.height > 0 ? cells.top + (cells.height - size) / 2 : cells.top;
}

ui::Rect Box(int x, int y, int width, int height) { return ui::Rect::At(x, y, width, height); }

bool Inside(const ui::Rect& box, ui::Point point) { return !box.IsEmpty() && box.StrictlyContains(point); }

GridHit HitTestRow(PropertyNode& row, ui::Point point) {
  const RowCells& cells = row.cells;
  const bool valueRow = row.level == PropertyLevel::Property || row.level == PropertyLevel::Subproperty;
  GridHitKind kind = GridHitKind::None;
  if (row.level != PropertyLevel::Subproperty && Inside(cells.expander, point)) {
    kind = GridHitKind::Expander;
  } else if (valueRow && row.IsEnabled() && row.typed && Inside(cells.valueText, point) &&
             Inside(cells.value, point)) {
    kind = GridHitKind::ValueText;
  } else if (valueRow && row.IsEnabled() && row.popup && Inside(cells.button, point) &&
             Inside(cells.value, point)) {
    kind = GridHitKind::ValueButton;
  } else if (cells.top < point.y && point.y < cells.top + cells.height) {
    kind = GridHitKind::Row;
  }
  if (kind != GridHitKind::None) return {kind, &row};
  for (PropertyNode& child : row.children) {
    const GridHit hit = HitTestRow(child, point);
    if (hit.kind != GridHitKind::None) return hit;
  }
  return {};
}

}  // namespace

void InspectorLayout::Arrange(PropertyNode* object, ui::Size client, bool showObjectList, int filterIndex,
                              CurrentRows current) {
  filterIndex_ = filterIndex;
  contentHeight = object ? LayoutRowTops(*object, 0, false) : 0;

  int y = kListTop;
  objectList = {};
  if (showObjectList) {
    objectList = {0, kListTop, client.width, kListBottom};
    y = kListBottom;
  }
  const ObjectOptions* options = object ? &object->options : nullptr;
  sortButtons = options && options->sortChangeable;
  sort[0] = sort[1] = separator = {};
  filters.clear();
  if (options && (options->sortChangeable || options->filterMaxIndex > 0)) {
    y += 2;
    int x = 0;
    if (sortButtons) {
      sort[0] = Box(0, y, kToolWidth, kToolHeight);
      sort[1] = Box(kToolWidth, y, kToolWidth, kToolHeight);
      separator = Box(2 * kToolWidth, y, kSeparatorWidth, kToolHeight);
      x = 2 * kToolWidth + kSeparatorWidth;
    }
    for (int i = 0; options->filterMaxIndex > 0 && i <= options->filterMaxIndex; ++i)
      filters.push_back(Box(x + kToolWidth * i, y, kToolWidth, kToolHeight));
    y += kToolHeight;
  }
  frame = {0, y + 4, client.width, client.height - kBelowFrame};
  grid = frame.Inset(1);
  PlaceScrollBar();
  LayoutColumns();
  description = {0, client.height - kDescriptionHeight, client.width, client.height};
  if (object) LayoutRowCells(*object, current);
}

int InspectorLayout::LayoutRowTops(PropertyNode& node, int top, bool hidden) {
  int next = top + 1;
  bool childrenHidden = hidden;
  if (node.level != PropertyLevel::Object) {
    node.cells = {.top = top};
    const bool listed = node.IsListedUnder(filterIndex_);
    next = top;
    if (!hidden && listed && node.visible) {
      node.cells.height = kRowHeight;
      next = top + kRowPitch;
    }
    childrenHidden = hidden || !listed || !node.visible || !node.expanding;
  }
  for (PropertyNode& child : node.children) next = LayoutRowTops(child, next, childrenHidden);
  return next;
}

void InspectorLayout::PlaceScrollBar() {
  const int visible = grid.Height();
  if (contentHeight > visible) {
    scrollBar = {grid.right - kScrollBarWidth, grid.top, grid.right, grid.bottom};
    grid.right = scrollBar.left;
    range = (contentHeight - visible + kRowPitch - 1) / kRowPitch * kRowPitch;
    position = std::clamp(position, 0, range);
  } else {
    scrollBar = {grid.left, grid.top, grid.left, grid.bottom};
    range = position = 0;
  }
  PlaceThumb();
}

void InspectorLayout::PlaceThumb() {
  upArrow = {scrollBar.left, scrollBar.top, scrollBar.right, scrollBar.top + kArrowHeight};
  downArrow = {scrollBar.left, scrollBar.bottom - kArrowHeight, scrollBar.right, scrollBar.bottom};
  thumb = {scrollBar.left, upArrow.bottom, scrollBar.right, downArrow.top};
  const int visible = grid.Height();
  if (range > 0 && contentHeight > 0 && scrollBar.Height() > 2 * kArrowHeight && visible > 0) {
    const double track = scrollBar.Height() - 2 * kArrowHeight;
    thumb.top = upArrow.bottom + static_cast<int>(position / static_cast<double>(contentHeight) * track);
    thumb.bottom = std::min(
        thumb.top + static_cast<int>(visible / static_cast<double>(contentHeight) * track), downArrow.top);
  }
}

void InspectorLayout::LayoutColumns() {
  const int width = grid.Width();
  if (width <= kExpanderWidth + 1) {
    titleWidth = kMinTitleWidth;
    valueWidth = kMinValueWidth;
    return;
  }
  const double title = std::max(titleWidth, kMinTitleWidth);
  const double value = std::max(valueWidth, kMinValueWidth);
  const int room = width - kExpanderWidth - 1;
  // Widths that fill the room already stay as they are, which a share in floating point might not.
  if (titleWidth >= kMinTitleWidth && valueWidth >= kMinValueWidth && titleWidth + valueWidth == room) return;
  titleWidth = static_cast<int>(title / (title + value) * room);
  valueWidth = room - titleWidth;
  titleWidth = std::max(titleWidth, kMinTitleWidth);
  valueWidth = std::max(valueWidth, kMinValueWidth);
}

void InspectorLayout::LayoutRowCells(PropertyNode& node, CurrentRows current) {
  RowCells& cells = node.cells;
  const int height = std::max(cells.height, 0);
  const int shown = cells.height > 0 ? 1 : 0;
  if (node.level == PropertyLevel::Class || node.level == PropertyLevel::Property) {
    cells.expander =
        Box(0, Centre(cells, kButtonSize), kExpanderWidth, node.HasChildren() ? kButtonSize * shown : 0);
  }
  if (node.level == PropertyLevel::Class) {
    cells.title = Box(kExpanderWidth, cells.top, titleWidth + valueWidth + 1, height);
  } else if (node.level == PropertyLevel::Property || node.level == PropertyLevel::Subproperty) {
    IPropertyProvider* provider = PropertyView::ProviderOf(node);
    cells.title = Box(kExpanderWidth, cells.top, titleWidth, height);
    const int valueLeft = titleWidth + kExpanderWidth + 1;
    cells.value = Box(valueLeft, cells.top, valueWidth, height);
    const bool image = provider && provider->GetImageSize();
    cells.image = image ? Box(valueLeft + 1, Centre(cells, kImageHeight), kImageWidth, kImageHeight * shown)
                        : Box(valueLeft, Centre(cells, kImageHeight), 0, kImageHeight * shown);
    const int indent = image ? 29 : 4;
    const std::string_view currentId =
        node.level == PropertyLevel::Property ? current.property : current.subproperty;
    const bool button = provider && node.IsEnabled() && node.id == currentId && provider->HasPopup();
    const int textWidth = std::max(valueWidth - indent - (button ? kButtonSize : 0), 0);
    cells.valueText = Box(valueLeft + indent, cells.top, textWidth, cells.height);
    cells.button =
        Box(cells.valueText.right, Centre(cells, kButtonSize), button ? kButtonSize : 0, kButtonSize * shown);
    PropertyView::RefreshFromProvider(node);
    node.typed = provider && provider->AcceptsTypedText();
    node.popup = provider ? provider->HasPopup() : 0;
    node.buttonLook = ButtonLook::Normal;
  }
  for (PropertyNode& child : node.children) LayoutRowCells(child, current);
}

bool InspectorLayout::ScrollTo(int wanted) {
  const int clamped = std::clamp(wanted, 0, range);
  if (range == 0 || clamped == position) return false;
  position = clamped;
  PlaceThumb();
  return true;
}

int InspectorLayout::Page() const {
  const int page = std::max(grid.Height() - kRowPitch, kRowPitch);
  return (page + kRowPitch - 1) / kRowPitch * kRowPitch;
}

bool InspectorLayout::DragThumb(int positionAtPress, int pressY, int y) {
  if (contentHeight <= 0) return false;
  const double step = grid.Height() * static_cast<double>(kRowPitch) / contentHeight;
  if (step == 0) return false;
  return ScrollTo(positionAtPress + kRowPitch * static_cast<int>(std::trunc((y - pressY) / step)));
}

PaneTool InspectorLayout::HitTestPane(ui::Point point) const {
  for (int i = 0; sortButtons && i < 2; ++i) {
    if (Inside(sort[i], point)) return {PaneToolKind::Sort, i};
  }
  for (int i = 0; i < static_cast<int>(filters.size()); ++i) {
    if (Inside(filters[i], point)) return {PaneToolKind::Filter, i};
  }
  if (!Inside(scrollBar, point)) return {};
  const auto part = [](ScrollPart p) { return PaneTool{PaneToolKind::Scroll, static_cast<int>(p)}; };
  if (Inside(upArrow, point)) return part(ScrollPart::UpArrow);
  if (Inside(downArrow, point)) return part(ScrollPart::DownArrow);
  if (Inside(thumb, point)) return part(ScrollPart::Thumb);
  return part(point.y < thumb.top ? ScrollPart::TrackAbove : ScrollPart::TrackBelow);
}

ui::Rect InspectorLayout::ToolBox(PaneTool tool) const {
  switch (tool.kind) {
    case PaneToolKind::Sort:
      return sortButtons && tool.index >= 0 && tool.index < 2 ? sort[tool.index] : ui::Rect{};
    case PaneToolKind::Filter:
      return tool.index >= 0 && tool.index < static_cast<int>(filters.size()) ? filters[tool.index]
                                                                              : ui::Rect{};
    default:
      return {};
  }
}

GridHit HitTestRows(PropertyNode* object, const InspectorLayout& layout, ui::Point content) {
  if (!object) return {};
  const int divider = layout.titleWidth + kExpanderWidth - 2;
  if (object->HasChildren() && (layout.titleWidth > kMinTitleWidth || layout.valueWidth > kMinValueWidth) &&
      content.x >= divider && content.x <= divider + 5 && content.y < layout.contentHeight) {
    return {GridHitKind::Divider, nullptr, ui::Cursor::SizeWestEast};
  }
  for (PropertyNode& row : object->children) {
    const GridHit hit = HitTestRow(row, content);
    if (hit.kind != GridHitKind::None) return hit;
  }
  return {};
}

}  // namespace zorvane
