#pragma once

#include <string_view>

#include "controls/inspector/inspector_layout.h"
#include "controls/inspector/property_node.h"
#include "ui/canvas.h"

namespace zorvane {

inline constexpr ui::Color kInspectorFace = ui::Rgb(212, 208, 200);
inline constexpr ui::Color kInspectorSelection = ui::Rgb(10, 36, 106);

enum class RowPart { None = 0, Row = 1, Text = 2, Button = 3 };

// The current row and where the input is.
struct RowFocus {
  PropertyLevel level = PropertyLevel::Root;  // Root: none.
  std::string_view id;
  RowPart part = RowPart::None;
  bool gridFocused = false;  // The grid window itself.
  bool gridOrEditFocused = false;

  bool IsCurrent(const PropertyNode& row) const { return row.level == level && row.id == id && !id.empty(); }
};

// Paints the rows of the shown object in content coordinates.
void PaintRows(ui::Canvas& canvas, const PropertyNode* object, const InspectorLayout& layout,
               const RowFocus& focus);

// How each tool of the pane looks.
struct PaneLooks {
  int sortMode = 0;
  int filterIndex = 0;
  PaneTool hot;              // Under the pointer while nothing is pressed.
  PaneTool pressed;          // Held down.
  bool pressedOver = false;  // The pointer is over the held tool.
  ui::ImageList filterImages;
  std::string_view title;  // Of the selected element, for the description area.
  std::string_view description;

  ButtonLook LookOf(PaneTool tool) const;
};

void PaintPane(ui::Canvas& canvas, ui::Size client, const InspectorLayout& layout, const PaneLooks& looks);

}  // namespace zorvane
