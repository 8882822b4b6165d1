#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "datawindow/grid/grid.h"
#include "expression/filter/language.h"
#include "model/environment/core_environment.h"

namespace zorvane {

// What the grids of the main window borrow.
struct PageServices {
  const CCoreEnvironment& environment;
  Database* database = nullptr;
  const CBackgroundSet* background = nullptr;
  // Checks the calls of installed functions in rules; without it such calls count as errors.
  const IParameterChecker* installedFunctions = nullptr;
};

// A grid of the active lottery kind, which answers the buttons of its page's bar.
class PageGrid : public CIDataWindowCntCore {
 public:
  virtual void OnButton(int code) = 0;

 protected:
  PageGrid(const PageServices& services, DataTableOptions options);

  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

  // Empty while no kind is active.
  std::string LotteryCode() const;
  // False, with nothing drawn, unless the cell holds a number of its column's ball group.
  bool DrawBallCell(ui::Canvas& canvas, const GridCell& cell) const;
  // Runs `write`, which writes `file`, and tells the user and the failure log when it failed: the full disk
  // or the refused file by name where the disk was at fault. Answers whether it was written.
  bool ExportTo(const std::filesystem::path& file, const std::function<bool()>& write);
  // Makes the row's cell in that column current, or the row alone when the column is not shown.
  void ShowCell(int rowNumber, std::string_view column);

  const CCoreEnvironment& coreEnvironment;
};

}  // namespace zorvane
