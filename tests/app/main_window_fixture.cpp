/*
 * Drives a real main window for the tests. Run opens it on the fixture's root and runs the script
 * inside its modal loop; the steps that click or read pages work through main_, which is set only
 * during that time. A handler for a dialog is registered before the click that opens it, because
 * the dialog runs within that click.
 */
#include "app/main_window_fixture.h"

#include <fmt/core.h>

#include <exception>

#include "database/sql_builders.h"
#include "datawindow/bars/button_bar.h"
#include "dialogs/backup/backup_restore_dlg.h"
#include "ui/application.h"

namespace zorvane::test {

namespace driver = ui::driver;

std::string DrawLines(int firstPeriod, int count) {
  std::string lines;
  for (int period = firstPeriod; period < firstPeriod + count; ++period) {
    lines += fmt::format("{} 2026-01-01", period);
    // The added term is 0 to 4, so number i stays within 5i+1 to 5i+5 and the six are distinct and
    // ascending, at most 30. Period 1 gives 2 8 14 20 21 27, then 2 as the last number.
    for (int i = 0; i < 6; ++i) lines += fmt::format(" {}", 5 * i + 1 + period * (i + 1) % 7 % 5);
    lines += fmt::format(" {}\r\n", period % 16 + 1);
  }
  return lines;
}

void SelectFirstBackup(ui::Dialog& backupDialog) {
  auto& list = backupDialog.Item<ui::ColumnList>(CBackupRestoreDlg::kList);
  const ui::Rect place = list.Reveal(0);
  driver::Click(list, {place.left + 20, place.Center().y});
}

void RestoreFirstBackup(ui::Dialog& backupDialog) {
  SelectFirstBackup(backupDialog);
  driver::AnswerNextQuestion(true);
  driver::Click(backupDialog.Item(CBackupRestoreDlg::kRestore));
}

// What the script throws must not pass through the window's event loop: it ends the test once the window is
// closed.
void MainWindowTest::Run(const std::function<void()>& script) {
  std::exception_ptr thrown;
  {
    CMainDialog main(lottery_.Root());
    main_ = &main;
    driver::OnNextDialog([&](ui::Dialog&) {
      // A window without pages has nothing to load, so the wait ends at once. If loading never
      // finishes, the assertion leaves only this handler and the script is not run.
      ASSERT_TRUE(driver::WaitUntil([this] {
        return !main_->Pages() || (!Pages().History().IsLoading() && !Pages().Rules().IsLoading());
      }));
      driver::Settle();
      try {
        script();
      } catch (...) {
        thrown = std::current_exception();
      }
    });
    main.DoModal();
    main_ = nullptr;
  }
  if (thrown) std::rethrow_exception(thrown);
}

void MainWindowTest::OpenTab(int tab) {
  const TabPage& page = *Pages().Tabs().GetPage(tab);
  driver::Click(Pages().Tabs(), {page.x + page.width / 2, 12});
  ASSERT_EQ(Pages().Tabs().GetActivePage(), &page);
}

void MainWindowTest::Press(const std::string& caption) {
  auto& bar = *driver::Find<CIDataWindowCntInformationEx>(main_);
  const auto found = std::ranges::find(bar.Buttons(), caption, &FlatButton::caption);
  // The assertion returns from Press before the end iterator could be used, but the calling script
  // goes on.
  ASSERT_NE(found, bar.Buttons().end()) << GbkToUtf8(caption);
  driver::Click(bar, found->face.Center());
}

void MainWindowTest::Press(NavigatorButton button) {
  driver::Settle();  // The navigator enables its buttons when it paints.
  auto& navigator = *driver::Find<CIDataWindowCntEditTool>(main_);
  driver::Click(navigator, navigator.Button(button).face.Center());
}

void MainWindowTest::ChooseMenu(int textId) {
  ASSERT_TRUE(driver::ChooseMenuItem(*main_, CTextTable::GetText(textId)));
}

void MainWindowTest::Import(const std::string& lines) {
  OpenTab(kHistoryTab);
  // The handler holds lines by reference, so the dialog has to be over before Import returns.
  driver::OnNextDialog([&lines](ui::Dialog& dialog) {
    ui::SetClipboardText(lines);
    driver::Click(dialog.Item(CImportDataDlg::kTextEdit));
    driver::Press(ui::Key{'V'}, driver::kControl);
    driver::Click(dialog.Item(ui::kIdOk));
  });
  Press("导入"_gbk);
}

void MainWindowTest::ImportAndSave(const std::string& lines) {
  Import(lines);
  Press(NavigatorButton::Save);
}

void MainWindowTest::AwaitRows(const CIDataWindowCntCore& grid, int count) {
  EXPECT_TRUE(driver::WaitUntil([&] { return !grid.IsLoading() && grid.rowCount == count; }))
      << grid.rowCount << " rows instead of " << count;
}

// Counts what the database holds, not what the grid shows, so rows not yet saved are left out.
int MainWindowTest::StoredRows(std::string_view table) {
  return static_cast<int>(
      Session().GetDatabase().Query(BuildSelectSql(Session().Table(table))).value().rows.size());
}

}  // namespace zorvane::test
