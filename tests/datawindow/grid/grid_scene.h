/*
 * Puts a working grid over a small test database for the grid tests. The constructor creates the
 * table, stores five rows, sets the grid up and loads it, so a test body starts with all rows in.
 * The helpers turn a row and a column into a place to click, and the contents of the grid or the
 * database into comma-joined text that is easy to compare.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/sql_builders.h"
#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_editor.h"
#include "datawindow/grid/grid_scroller.h"
#include "driver/driver.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/flaky_database.h"
#include "support/test_database.h"

namespace zorvane::test {

namespace driver = ui::driver;

// A writable grid on the screen, over a table of five rows: ids 1 to 5, named a to e, all of kind 0.
class GridScene : public testing::Test {
 protected:
  // Positions count from 1 and must keep the order of the AddField calls below and of the values
  // in Row().
  enum Column { kAid = 1, kId, kName, kKind };

  GridScene() {
    table.AddField(
        {.name = "aid", .length = 32, .isKey = true, .keyLength = 32, .hasAutoFill = true, .autoFill = "!0"});
    table.AddField({.name = "id",
                    .type = ValueClass::Integer,
                    .length = 10,
                    .visible = true,
                    .title = std::string("期号"_gbk),
                    .editable = true,
                    .hasAutoFill = true,
                    .autoFill = "#",
                    .valueKind = DataKind::Integer,
                    .rangeMax = 9999,
                    .defaultSort = SortDirection::Ascending,
                    .width = 100});
    table.AddField(
        {.name = "name", .length = 40, .visible = true, .title = "Name", .editable = true, .width = 100});
    table.AddField({.name = "kind",
                    .length = 4,
                    .hasValueList = true,
                    .valueList = "0='plain',1='fancy'",
                    .visible = true,
                    .title = "Kind",
                    .editable = true,
                    .autoFill = "0",
                    .width = 100});
    EXPECT_EQ(database->CreateTable(table), TableCreation::Created);
    // Stored out of order, so that 1,2,3,4,5 in the grid comes from the ascending sort of id.
    for (const int id : {3, 1, 5, 2, 4}) EXPECT_TRUE(database->Execute(BuildInsertSql(Row(id), table)));
    SetUpGrid(grid);
    grid.Reload();
    AwaitLoad();
  }

  void SetUpGrid(CIDataWindowCntCore& target) {
    target.Create(&stage);
    target.SetBounds({0, 0, 600, 300});
    target.SetColumns(table, BuildSelectSql(table).Text());
    target.AddLookups();
    CDataTableSchema& schema = target.dataSet.schema;
    schema.canInsert = schema.canDelete = schema.canUpdate = true;
    target.SetFocus();
  }

  static CDataRow Row(int id) {
    // Row(3) is k3, 3, c, 0; after z the letters begin again, so row 27 is named a.
    return CDataRow({"k" + std::to_string(id), std::to_string(id), std::string(1, 'a' + (id - 1) % 26), "0"});
  }
  static std::vector<CDataRow> Rows(int count) {
    std::vector<CDataRow> rows;
    for (int id = 1; id <= count; ++id) rows.push_back(Row(id));
    return rows;
  }
  static std::string Where(std::string_view column, std::string_view relation, std::string_view value) {
    CConditionTable conditions(AndOr::AndOfOrs);
    conditions.AddGroup().FindOrAddCondition(column, relation, value);
    return conditions.Save();
  }
  static std::string Cells(const std::vector<CDataRow>& rows, int column) {
    std::vector<std::string> cells;
    for (const CDataRow& row : rows) cells.push_back(row.GetValue(column));
    return Join(cells, ",");
  }

  void AwaitLoad() {
    grid.dataSet.table.WaitUntilLoaded();
    driver::Settle();
  }
  // Reads the table and not the screen, so text still in an editor is missing from it.
  std::string Shown(int column = kId) const { return Cells(grid.dataSet.table.CopyRows(), column); }
  // Checked first, so that no marks give an empty text and not the rows that MarkedOrAllRows()
  // falls back to.
  std::string Marked() const { return grid.markedKeys.empty() ? "" : Cells(grid.MarkedOrAllRows(), kId); }
  // Asks the database, so a change that is not saved yet is missing here.
  std::string Stored() const { return Join(database.Lines("select name from things order by name"), ","); }
  ui::Rect Cell(int row, int column) { return grid.Scroller().Layout().CellRect(row, column).value(); }
  void ClickHead(int row, driver::With keys = {}) {
    // The name cell gives only the height; x is fixed at 20, in the head of the row.
    driver::Click(grid, {20, Cell(row, kName).Center().y}, keys);
  }
  NavigatorState State() {
    NavigatorState state;
    msg::kGetNavigatorState.SendTo(grid, state);
    return state;
  }

  // The order of these members counts: the databases build on those above them, and the grid,
  // declared last, is destroyed first, while its database and stage still stand.
  TestLottery lottery;
  TestDatabase database{lottery};
  // The grid reads through this one, so that a test can hook into a load, while the constructor
  // stores its rows through the database itself.
  FlakyDatabase flaky{*database};
  CTableSchema table{"things", "things"};

  struct Page : driver::Stage {
    ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
      if (onMessage) onMessage(message, wParam, lParam);
      return 0;
    }
    std::function<void(unsigned, ui::WParam, ui::LParam)> onMessage;
  } stage;
  CIDataWindowCntCore grid{&flaky};
};

}  // namespace zorvane::test
