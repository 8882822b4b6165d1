#include "dialogs/transfer/text_dialogs.h"

#include <fmt/format.h>
#include <fmt/printf.h>
#include <gmock/gmock.h>

#include "driver/driver.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "ui/application.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::IsEmpty;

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

// A paste too large for the box is cut after its last line that fits, before the box takes it, and so is
// typing; both say so. So many lines go into the box a piece at a time between the window's events, and the
// box takes no typing until it has them all, while its text is all of them from the start.
TEST(TextDialogs, TakeTwoHundredThousandDrawsAndSaySoOfWhatDoesNotFit) {
  std::string draws;
  for (int period = 2000001; period <= 2200000; ++period)
    draws += fmt::format("{} 2026-01-01 01 02 03 04 05 06 07\r\n", period);
  const std::string tooLong = CTextTable::GetText(texts::kImportTextTooLong);
  driver::OnNextDialog([&](ui::Dialog& dialog) {
    auto& edit = dialog.Item<ui::Edit>(CImportDataDlg::kTextEdit);
    const auto awaitTaken = [&edit] {
      ASSERT_TRUE(driver::WaitUntil([&edit] { return !edit.IsReadOnly(); }));
    };
    ui::SetClipboardText(draws);
    driver::Click(edit);
    driver::Press(ui::Key{'V'}, driver::kControl);
    EXPECT_EQ(edit.Text(), draws);
    driver::Type("9");
    EXPECT_EQ(edit.Text(), draws);
    awaitTaken();
    EXPECT_EQ(edit.Text(), draws);
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());

    ui::SetClipboardText(draws + draws);
    driver::Press(ui::Key{'V'}, driver::kControl);
    awaitTaken();
    const std::string held = edit.Text();
    EXPECT_LE(held.size(), CImportDataDlg::kMaxTextBytes);
    EXPECT_GT(held.size() + draws.size() / 200'000, CImportDataDlg::kMaxTextBytes);
    EXPECT_TRUE(held.starts_with(draws));
    EXPECT_TRUE(held.ends_with(" 07\r\n"));
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(fmt::sprintf(tooLong, 10)));

    driver::Type(std::string(CImportDataDlg::kMaxTextBytes - held.size() + 1, '1'));
    EXPECT_EQ(edit.Text().size(), CImportDataDlg::kMaxTextBytes);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(fmt::sprintf(tooLong, 10)));
    // Typing on past the limit is told once for the burst, and again once the text has changed.
    driver::Type("2026001 2026-01-01 01 02 03 04 05 06 07");
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
    driver::Press(ui::Key::Backspace);
    driver::Type("12");
    EXPECT_EQ(edit.Text().size(), CImportDataDlg::kMaxTextBytes);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(fmt::sprintf(tooLong, 10)));
    driver::Click(dialog.Item(ui::kIdOk));
  });
  driver::Stage stage;
  const std::string taken = HistoryTextDialogs().AskImportText(stage, "期号"_gbk);
  EXPECT_EQ(taken.size(), CImportDataDlg::kMaxTextBytes);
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

// Closing the box reads nothing back: for a long export that alone held the window.
TEST(TextDialogs, KeepTheExportedTextWhateverTheBoxWasChangedTo) {
  driver::Stage stage;
  CExportDataDlg dialog;
  dialog.text = "1\t2\r\n";
  driver::OnNextDialog([](ui::Dialog& shown) {
    driver::Retype(shown.Item<ui::Edit>(CExportDataDlg::kTextEdit), "9");
    driver::Click(shown.Item(ui::kIdOk));
  });
  EXPECT_EQ(dialog.DoModal(&stage), ui::kIdOk);
  EXPECT_EQ(dialog.text, "1\t2\r\n");
}

// So many lines go into the box a piece at a time between the window's events, as a paste does, while its
// text is all of them from the start. Once they are in, the caret stands before them and nothing is to undo.
TEST(TextDialogs, ShowTwoHundredThousandExportedDraws) {
  std::string draws;
  for (int period = 2000001; period <= 2200000; ++period)
    draws += fmt::format("{}\t2026-01-01\t1\t2\t3\t4\t5\t6\t7\r\n", period);
  driver::OnNextDialog([&](ui::Dialog& dialog) {
    auto& edit = dialog.Item<ui::Edit>(CExportDataDlg::kTextEdit);
    // Compared whole, since a difference of texts this long is too large to print.
    const auto shows = [&edit](const std::string& text) { return edit.Text() == text; };
    EXPECT_TRUE(shows(draws));
    EXPECT_TRUE(edit.IsReadOnly());
    ASSERT_TRUE(driver::WaitUntil([&edit] { return !edit.IsReadOnly(); }));
    EXPECT_TRUE(shows(draws));
    driver::Press(ui::Key{'Z'}, driver::kControl);
    driver::Type("9");
    EXPECT_TRUE(shows("9" + draws));
    driver::Click(dialog.Item(ui::kIdOk));
  });
  driver::Stage stage;
  HistoryTextDialogs().ShowExportText(stage, "a b", draws);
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
