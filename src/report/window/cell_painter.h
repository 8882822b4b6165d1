#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/lottery/ball_model.h"
#include "model/schema/table_schema.h"
#include "report/history/cell_text.h"
#include "report/history/report_kind.h"
#include "ui/canvas.h"

// Turns the texts of a report's cells into pictures. `area` is a cell less the grid's margin, over which
// separators and average lines reach out so that they join up.
namespace zorvane {

// The period above the three numbers that tell how the row's frequencies were counted.
void DrawHeadCell(ui::Canvas& canvas, const ui::Rect& area, std::string_view text, ui::Color colour);

struct ReportCellStyle {
  ReportKind kind;
  const CLotteryBall& lottery;  // The model that the cell's text was computed from; made for one paint.
  const CColumnDisplayAttr& column;
  bool ballGraphics = true;  // Without it a report of hits shows plain numbers.
};

// The width that the bars of a chart cell take, each wide enough for the figure above it; 0 for a cell
// without bars.
int ReportCellWidth(std::string_view text, const ReportCellStyle& style);

// The same for many cells, measuring each figure once: the grid asks it of every cell of a fill, in which
// the figures repeat. It keeps the widths that it measured, and so lives no longer than the fonts stay as
// they are.
class ReportCellMeasure {
 public:
  int Width(std::string_view text, const ReportCellStyle& style);
  // The widest of the cells that those bars stand for.
  int Width(const ChartLabels::Bars& bars);

 private:
  int LabelWidth(int value);

  // Of each figure's decimal text: the usual figures by their value, the others by name.
  static constexpr int kNotMeasured = -1;
  std::vector<int> smallLabelWidths_;
  std::unordered_map<int, int> labelWidths_;
};

// False, with nothing drawn, when the model lacks the ball or region that the text names.
bool DrawReportCell(ui::Canvas& canvas, const ui::Rect& area, std::string_view text,
                    const ReportCellStyle& style);

}  // namespace zorvane
