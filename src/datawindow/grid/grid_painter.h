#pragma once

namespace zorvane {

class CIDataWindowCntCore;
namespace ui {
class Canvas;
}

// Paints the grid's client area. Only what is in view is read, and rows that are not in memory show dashes.
void DrawGrid(ui::Canvas& canvas, CIDataWindowCntCore& grid);

}  // namespace zorvane
