#pragma once

#include "controls/chooser/chooser_layout.h"
#include "ui/canvas.h"

namespace zorvane {

// Draws the whole popup. `hot` is the part under the pointer, which is pushed in while `pressed`.
void PaintChooser(ui::Canvas& canvas, const ui::Rect& client, const ChooserModel& model,
                  const ChooserLayout& layout, ChooserPart hot, bool pressed);

}  // namespace zorvane
