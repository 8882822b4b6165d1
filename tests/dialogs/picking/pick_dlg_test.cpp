#include "dialogs/picking/pick_dlg.h"

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;

struct FieldCase {
  int id;
  const char* refused;
  const char* accepted;
};

// Each refused value keeps the dialog open with one message; the accepted one is left in its field.
void RefuseThenAccept(ui::Dialog& dialog, std::initializer_list<FieldCase> cases) {
  for (const auto& [id, refused, accepted] : cases) {
    driver::Retype(dialog.Item<ui::Edit>(id), refused);
    driver::Click(dialog.Item(ui::kIdOk));
    ASSERT_EQ(driver::TakeMessages().size(), 1u) << refused;
    driver::Retype(dialog.Item<ui::Edit>(id), accepted);
  }
}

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
    // A page that has gone since the button was offered is told, not passed over.
    const std::filesystem::path page = lottery.Root() / "Help" / "A1.htm";
    ASSERT_TRUE(std::filesystem::remove(page));
    driver::Click(dialog.Item(PickDialog::kChooserHelpButton));
    EXPECT_THAT(driver::TakeMessages(),
                testing::ElementsAre(testing::EndsWith(Utf8ToGbk(std::filesystem::absolute(page).string()))));
    EXPECT_THAT(driver::TakeOpenedUrls(), testing::IsEmpty());
    driver::Choose(dialog.Item<ui::DropList>(ids.choices), 1);
    EXPECT_FALSE(driver::IsOnScreen(dialog.Item(PickDialog::kChooserHelpButton)));
    EXPECT_EQ(dialog.ItemText(ids.choiceDescription), "second");

    RefuseThenAccept(dialog, {{ids.target, "7a", "0025"},
                              {ids.count, "101", "100"},
                              {ids.references, "257", "0"},
                              {ids.periods, "21", "20"}});
    driver::Click(dialog.Item(ui::kIdOk));
  });
  ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
  EXPECT_EQ(dialog.request.target, "0025");
  EXPECT_EQ(dialog.request.periods, 20);
  EXPECT_EQ(dialog.SelectedChoice()->keyText, "k");
}

// A chooser without a script has no page to show, even when a file of its name lies there.
TEST(PickDialog, NamesTheRulesThatItCannotOffer) {
  test::TestLottery lottery;
  for (const PickPageKind page : {PickPageKind::SinglePeriod, PickPageKind::MultiPeriod}) {
    PickDialog dialog(page, PickJobType::Rule, {{"k", "k", "a", "1", "rule", "fine"}},
                      lottery.Features().ruleChoosers, lottery.Root(), {"均衡选号"_gbk, "broken"});
    driver::OnNextDialog([&](ui::Dialog&) {
      EXPECT_EQ(dialog.ItemText(PickDialog::kLeftOutNote), "以下规则有错误,不能采纳: 均衡选号, broken"_gbk);
      EXPECT_THAT(driver::ClippedTexts(dialog), testing::IsEmpty());
      driver::SavePicture(dialog,
                          page == PickPageKind::SinglePeriod ? "pick_left_out" : "pick_multi_left_out");
      driver::Click(dialog.Item(ui::kIdCancel));
    });
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);
  }
}

TEST(PickDialog, AllFourFitTheirTextsAndTheSinglePeriodOnesKeepTheirOwnLimits) {
  test::TestLottery lottery;
  CChooserList& choosers = lottery.Features().ruleChoosers;
  choosers.AddOrReplace("B2");
  std::filesystem::create_directories(lottery.Root() / "Help");
  ASSERT_TRUE(ReplaceFile(lottery.Root() / "Help" / "B2.htm", "help"));

  for (const auto& [page, type, caption, adopt] :
       {std::tuple{PickPageKind::SinglePeriod, PickJobType::Rule, "选号", "采纳规则:"},
        {PickPageKind::SinglePeriod, PickJobType::Scheme, "选号", "采纳策略:"},
        {PickPageKind::MultiPeriod, PickJobType::Rule, "多期选号", "采纳规则:"},
        {PickPageKind::MultiPeriod, PickJobType::Scheme, "多期选号", "采纳策略:"}}) {
    const bool single = page == PickPageKind::SinglePeriod;
    PickDialog dialog(page, type, {{"B2", "B2", "B2", "", "chooser", "plug-in"}}, choosers, lottery.Root());
    dialog.request.target = "7";
    dialog.request.selected = 5;
    driver::OnNextDialog([&, single, caption, adopt](ui::Dialog&) {
      const auto& ids = single ? PickDialog::kSinglePeriod : PickDialog::kMultiPeriod;
      const std::string name =
          std::string(single ? "pick" : "pick_multi") + (type == PickJobType::Scheme ? "_scheme" : "_rule");
      EXPECT_EQ(dialog.Text(), Utf8ToGbk(caption)) << name;
      EXPECT_EQ(dialog.ItemText(1121), Utf8ToGbk(adopt)) << name;
      EXPECT_EQ(dialog.Item<ui::DropList>(ids.choices).Selection(), 0) << name;
      EXPECT_EQ(dialog.ItemText(ids.choiceDescription), "plug-in");
      EXPECT_FALSE(driver::IsOnScreen(dialog.Item(PickDialog::kChooserHelpButton))) << name;
      EXPECT_THAT(driver::ClippedTexts(dialog), testing::IsEmpty()) << name;
      driver::SavePicture(dialog, name);
      if (!single) return driver::Click(dialog.Item(ui::kIdCancel));

      driver::Retype(dialog.Item<ui::Edit>(ids.target), std::string(19, '1'));
      EXPECT_EQ(dialog.ItemText(ids.target), std::string(18, '1'));
      RefuseThenAccept(dialog, {{ids.target, "", "0"},
                                {ids.count, "0", "1"},
                                {ids.count, "1001", "1000"},
                                {ids.references, "257", "256"}});
      driver::Click(dialog.Item(ui::kIdOk));
    });
    EXPECT_EQ(dialog.DoModal(), single ? ui::kIdOk : ui::kIdCancel);
    if (single) {
      EXPECT_EQ(std::tie(dialog.request.target, dialog.request.count, dialog.request.references),
                std::make_tuple("0", 1000, 256));
      EXPECT_EQ(dialog.SelectedChoice()->keyText, "B2");
    }
  }
}

}  // namespace
}  // namespace zorvane
