#include "datawindow/bars/panel.h"

#include "controls/shapes/draw_shape.h"

namespace zorvane {

void Panel::Fill(ui::Canvas& canvas, const ui::Rect& area, int variant, ui::Color colour) const {
  DrawShape(canvas, area, backgroundSource_, variant, colour, TilingOrigin(*this));
}

}  // namespace zorvane
