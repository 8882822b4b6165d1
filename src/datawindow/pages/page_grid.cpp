/*
 * Routes the buttons of a page's bar to its grid and gives the derived grids shared help with
 * balls, files and the cursor. OnMessage takes the button message and hands its code to the
 * derived OnButton; other messages go on to the base grid. The ball and code helpers ask
 * coreEnvironment for its context at each call, so they keep no copy of the active kind.
 */
#include "datawindow/pages/page_grid.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "controls/balls/ball_painter.h"
#include "datawindow/grid/grid_cursor.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/disk_room.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

// The largest number let through, 999999999, fits a 32-bit int; ten digits might not.
constexpr std::size_t kMaxBallDigits = 9;

}  // namespace

PageGrid::PageGrid(const PageServices& services, DataTableOptions options)
    : CIDataWindowCntCore(services.database, services.background, std::move(options)),
      coreEnvironment(services.environment) {}

ui::LResult PageGrid::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  if (message != msg::kButton) return CIDataWindowCntCore::OnMessage(message, wParam, lParam);
  OnButton(msg::kButton.From(wParam, lParam));
  return 0;
}

std::string PageGrid::LotteryCode() const {
  return std::string(Trim(coreEnvironment.Context().definition.GetCode()));
}

bool PageGrid::DrawBallCell(ui::Canvas& canvas, const GridCell& cell) const {
  const std::string& text = cell.shape.text;
  const std::optional<CColumnDisplayAttr>& look = cell.column.displayAttr;
  // A compound text such as "[2](01,09)" stops here at its bracket, while "07" goes on as number
  // 7.
  if (!look || text.empty() || text.size() > kMaxBallDigits || !std::ranges::all_of(text, IsAsciiDigit)) {
    return false;
  }
  const int number = ToInt(text);
  const CBallGroup* group = coreEnvironment.Context().balls.FindGroupByCode(look->groupCode);
  if (!group || !group->FindBallByNumber(number)) return false;
  // The cell does hold a ball, so it counts as drawn although there is no room for it.
  if (cell.area.IsEmpty()) return true;

  // A cell 40 wide and 18 high gives a square of 18, centred.
  const int side = std::min(cell.area.Width(), cell.area.Height());
  const ui::Rect square = cell.area.Centered({side, side});
  const ui::Canvas::Clip clip(canvas, cell.area);
  if (largeRows) return DrawBall(canvas, *group, number, square);
  const std::string digits = BallNumberText(*group, number);
  const ui::Rect box = square.Centered(ui::MeasureText(digits, cell.shape.font));
  canvas.DrawText(box.TopLeft(), digits, look->ballColour, cell.shape.font);
  return true;
}

bool PageGrid::ExportTo(const std::filesystem::path& file, const std::function<bool()>& write) {
  // Must exist before `write` runs, since it is asked afterwards what the disk refused meanwhile.
  const FullDiskWatch watch;
  if (write()) return true;
  const std::optional<RefusedAccess> refused = watch.RefusedFile();
  const bool full = watch.FullFolder().has_value();
  // A full disk takes precedence over a refused file here.
  LogFailure("export", "writing {}: {}", file.string(),
             full      ? std::strerror(ENOSPC)
             : refused ? std::strerror(refused->error)
                       : "it could not be written");
  const std::optional<std::string> told =
      DiskRefusalText(watch, texts::kDiskFullNotExported, texts::kExportIncomplete);
  ui::ShowMessage(this, told.value_or(CTextTable::GetText(texts::kExportIncomplete)));
  return false;
}

void PageGrid::ShowCell(int rowNumber, std::string_view column) {
  // Rows count from 1, so a row that was not found leaves the cursor where it is.
  if (rowNumber < 1) return;
  const int index = dataSet.table.FindColumn(column);
  if (const CGridColumn* shown = GetColumn(index); shown && shown->visible) {
    Cursor().SetCurrentCell(rowNumber, index, OpenMode::Closed);
  } else {
    Cursor().SetCurrentRow(rowNumber);
  }
}

}  // namespace zorvane
