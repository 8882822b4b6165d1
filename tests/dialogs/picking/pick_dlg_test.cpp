#include "dialogs/picking/pick_dlg.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "support/test_lottery.h"
#include "ui/testing/driver.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;

TEST(PickDialog, OffersAScriptChoosersHelpAndRefusesValuesOutOfRange) {
  test::TestLottery lottery;
  CChooserList& choosers = lottery.Features().schemeChoosers;
  choosers.AddOrReplace("A1")->scriptText = "script";
  std::filesystem::create_directories(lottery.Root() / "Help");
  ASSERT_TRUE(ReplaceFile(lottery.Root() / "Help" / "A1.htm", "help"));
  PickDialog dialog(PickPageKind::MultiPeriod, PickJobType::Scheme,
                    {{"A1", "A1", "A1", "", "chooser", "first"}, {"k", "k", "a", "1", "scheme", "second"}},
                    choosers, lottery.Root());
  dialog.request.target = "7";

  driver::OnNextDialog([&](ui::Dialog&) {
    const auto& ids = PickDialog::kMultiPeriod;
    EXPECT_THAT(driver::ClippedTexts(dialog), testing::IsEmpty());
    driver::Click(dialog.Item(PickDialog::kChooserHelpButton));
    EXPECT_THAT(driver::TakeOpenedUrls(), testing::ElementsAre(testing::EndsWith("A1.htm")));
    driver::Choose(dialog.Item<ui::DropList>(ids.choices), 1);
    EXPECT_FALSE(driver::IsOnScreen(dialog.Item(PickDialog::kChooserHelpButton)));
    EXPECT_EQ(dialog.ItemText(ids.choiceDescription), "second");

    for (const auto& [id, refused, accepted] : {std::tuple{ids.target, "7a", "0025"},
                                                {ids.count, "101", "100"},
                                                {ids.references, "257", "0"},
                                                {ids.periods, "21", "20"}}) {
      driver::Retype(dialog.Item<ui::Edit>(id), refused);
      driver::Click(dialog.Item(ui::kIdOk));
      ASSERT_EQ(driver::TakeMessages().size(), 1u) << refused;
      driver::Retype(dialog.Item<ui::Edit>(id), accepted);
    }
    driver::Click(dialog.Item(ui::kIdOk));
  });
  ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
  EXPECT_EQ(dialog.request.target, "0025");
  EXPECT_EQ(dialog.request.periods, 20);
  EXPECT_EQ(dialog.SelectedChoice()->keyText, "k");
}

}  // namespace
}  // namespace zorvane
