#pragma once

#include <set>

#include "datawindow/pages/page_grid.h"
#include "pick/page_state.h"
#include "pick/rows/detail_layout.h"

namespace zorvane {

// The detail rows of one pick run, coloured by their class. It follows the jobs of its page: their progress
// goes to the message strip, and a finished run is shown as soon as no load is under way.
//
// Its select has the placeholders "?aid?" and "?id?" for the key of the run. Rows are shown only while the
// data set's schema is valid: its columns must back the key that identifies each pick.
class PicksGrid : public PageGrid {
 public:
  static constexpr int kProgressTimer = 9;

  // `page` must outlive the grid, and tells which of the two pages this is.
  PicksGrid(const PageServices& services, PickPageState& page, DataTableOptions options = {});
  ~PicksGrid() override;

  // Loads a stored run and makes it the shown one. A key that is not set empties the grid.
  void ReloadRun(const RunKey& run);

  void OnButton(int code) override;
  ui::Color GetCellColor(const CDataRow& row, const CGridColumn& column) const override;
  int GetCellPicture(const CDataRow& row, const CGridColumn& column) const override;
  bool DrawCell(ui::Canvas& canvas, const GridCell& cell) override;

 protected:
  bool OnCreate() override;
  void OnLoadFinished() override;
  void OnTimer(int id) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  DetailRowClass ClassOf(const CDataRow& row) const;
  std::vector<ColumnEntry> ListRowClasses() const;
  void ShowRowClass(const EntryVisibility& entry);
  std::string RowClassFilter() const;
  void ShowProgress();
  void CatchUpWithPage();
  // A compound pick's group cell holds all of its parts, such as "[2](01,09)[4](02,03,04,05,06)", far more
  // than a simple pick's; the columns of the rows shown widen to hold them, and the summaries beside them,
  // whole. None is made narrower.
  void WidenToCompoundPicks();

  PickPageState& page_;
  std::set<DetailRowClass> hiddenClasses_;
  bool classesChanged_ = false;  // Since the filter was last set.
};

// The page state makes the difference between the two.
class CIDataWindowCntCoreChoose : public PicksGrid {
 public:
  using PicksGrid::PicksGrid;
};

class CIDataWindowCntCoreChoose2 : public PicksGrid {
 public:
  using PicksGrid::PicksGrid;
};

}  // namespace zorvane
