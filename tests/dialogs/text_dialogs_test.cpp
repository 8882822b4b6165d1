#include "dialogs/transfer/text_dialogs.h"

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;

TEST(TextDialogs, GiveBackImportedLinesOnlyWhenConfirmed) {
  driver::Stage stage;
  for (const int button : {ui::kIdOk, ui::kIdCancel}) {
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      EXPECT_EQ(dialog.ItemText(CImportDataDlg::kTitlesLabel), "期号 红球1"_gbk);
      driver::Retype(dialog.Item<ui::Edit>(CImportDataDlg::kTextEdit), "1 2");
      driver::Press(ui::Key::Enter);
      driver::Type("3 4");
      EXPECT_THAT(driver::ClippedTexts(dialog), testing::IsEmpty());
      driver::SavePicture(dialog, "import_data");
      driver::Click(dialog.Item(button));
    });
    EXPECT_EQ(HistoryTextDialogs().AskImportText(stage, "期号 红球1"_gbk),
              button == ui::kIdOk ? "1 2\r\n3 4" : "");
  }
}

TEST(TextDialogs, ShowWhatIsExported) {
  driver::Stage stage;
  driver::OnNextDialog([](ui::Dialog& dialog) {
    EXPECT_EQ(dialog.ItemText(CExportDataDlg::kTitlesLabel), "a b");
    EXPECT_EQ(dialog.ItemText(CExportDataDlg::kTextEdit), "1\t2\r\n");
  });
  HistoryTextDialogs().ShowExportText(stage, "a b", "1\t2\r\n");

  CExportPicksDlg picks;
  picks.text = "01 02";
  driver::OnNextDialog(
      [](ui::Dialog& dialog) { EXPECT_EQ(dialog.ItemText(CExportPicksDlg::kTextEdit), "01 02"); });
  picks.DoModal(&stage);
}

TEST(TextDialogs, LimitTheDescriptionOfImportedPicks) {
  CImportPicksDlg picks;
  driver::OnNextDialog([](ui::Dialog& dialog) {
    driver::Retype(dialog.Item<ui::Edit>(CImportPicksDlg::kDescriptionEdit), std::string(130, 'x'));
    driver::Retype(dialog.Item<ui::Edit>(CImportPicksDlg::kTextEdit), "01");
    EXPECT_THAT(driver::ClippedTexts(dialog), testing::IsEmpty());
    driver::Click(dialog.Item(ui::kIdOk));
  });
  EXPECT_EQ(picks.DoModal(), ui::kIdOk);
  EXPECT_EQ(picks.description, std::string(126, 'x'));
  EXPECT_EQ(picks.text, "01");
}

}  // namespace
}  // namespace zorvane
