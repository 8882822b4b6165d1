#pragma once

#include <string_view>
#include <vector>

#include "controls/inspector/property_node.h"
#include "ui/events.h"
#include "ui/geometry.h"

namespace zorvane {

inline constexpr int kRowPitch = 17;  // A row is 16 high, with 1 between rows.
inline constexpr int kRowHeight = 16;
inline constexpr int kExpanderWidth = 16;
inline constexpr int kMinTitleWidth = 16;
inline constexpr int kMinValueWidth = 20;
inline constexpr int kToolWidth = 24;
inline constexpr int kToolHeight = 22;

enum class PaneToolKind { None = 0, Sort = 1, Filter = 2, Scroll = 3 };
enum class ScrollPart { UpArrow = 0, TrackAbove = 1, Thumb = 2, TrackBelow = 3, DownArrow = 4 };

// A button of the tool row or a part of the scroll bar. A scroll part's index is its ScrollPart.
struct PaneTool {
  PaneToolKind kind = PaneToolKind::None;
  int index = 0;

  bool Is(ScrollPart part) const { return kind == PaneToolKind::Scroll && index == static_cast<int>(part); }
  friend bool operator==(const PaneTool&, const PaneTool&) = default;
};

// The rows whose value button is shown.
struct CurrentRows {
  std::string_view property;
  std::string_view subproperty;
};

// Where the parts of an inspector lie, in the pane's client area, and where the shown rows lie in the
// content, which scrolls by whole rows.
class InspectorLayout {
 public:
  // Lays the pane and every row of the object out; the rows ask their providers how they look.
  void Arrange(PropertyNode* object, ui::Size client, bool showObjectList, int filterIndex,
               CurrentRows current);

  // Each is false when the position stays.
  bool ScrollLineUp() { return ScrollTo(position - kRowPitch); }
  bool ScrollLineDown() { return ScrollTo(position + kRowPitch); }
  bool ScrollPageUp() { return ScrollTo(position - Page()); }
  bool ScrollPageDown() { return ScrollTo(position + Page()); }
  bool ScrollRows(int rows) { return ScrollTo(position + kRowPitch * rows); }
  // The thumb follows the pointer from where it was pressed.
  bool DragThumb(int positionAtPress, int pressY, int y);

  PaneTool HitTestPane(ui::Point point) const;
  // Empty for a tool that is not there.
  ui::Rect ToolBox(PaneTool tool) const;

  ui::Rect objectList;
  ui::Rect frame;
  ui::Rect grid;  // Narrowed by the scroll bar.
  ui::Rect scrollBar;
  ui::Rect upArrow;
  ui::Rect thumb;
  ui::Rect downArrow;
  ui::Rect description;
  bool sortButtons = false;
  ui::Rect sort[2];
  ui::Rect separator;
  std::vector<ui::Rect> filters;

  int contentHeight = 0;
  int titleWidth = kMinTitleWidth;
  int valueWidth = kMinValueWidth;
  int range = 0;     // A multiple of the row pitch.
  int position = 0;  // Content pixels above the grid.

 private:
  int LayoutRowTops(PropertyNode& node, int top, bool hidden);
  void LayoutRowCells(PropertyNode& node, CurrentRows current);
  void LayoutColumns();
  void PlaceScrollBar();
  void PlaceThumb();
  bool ScrollTo(int wanted);
  int Page() const;

  int filterIndex_ = 0;
};

enum class GridHitKind { None = 0, Divider = 1, Expander = 2, ValueText = 3, ValueButton = 4, Row = 5 };

struct GridHit {
  GridHitKind kind = GridHitKind::None;
  PropertyNode* row = nullptr;  // None for the divider.
  ui::Cursor cursor = ui::Cursor::Arrow;

  friend bool operator==(const GridHit&, const GridHit&) = default;
};

// What lies under a point of the content. A row's own parts come before its children, and the divider
// between the columns before all rows.
GridHit HitTestRows(PropertyNode* object, const InspectorLayout& layout, ui::Point content);

}  // namespace zorvane
