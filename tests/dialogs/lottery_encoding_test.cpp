#include "dialogs/choosers/lottery_encoding_dlg.h"

#include <gmock/gmock.h>

#include "dialogs/choosers/dialog_tree.h"
#include "driver/driver.h"
#include "model/environment/core_environment.h"
#include "model/lottery/user_region_sets.h"
#include "platform/gbk.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;

std::string ColourName(ui::Color colour) {
  return colour == ui::kBlue ? "blue" : colour == ui::kRed ? "red" : colour == ui::kBlack ? "black" : "other";
}

// Each row as "colour image text", indented by level, with "+" before a region row that is open. The numbers
// row below a region is left out.
std::vector<std::string> Rows(const CTreeListNode& parent, const std::string& indent = "") {
  std::vector<std::string> rows;
  for (const auto& node : parent.Children()) {
    const CTreeListItem& row = *node->GetItem();
    const bool isRegion = node->GetChildCount() == 1 && node->GetChild(1)->GetChildCount() == 0;
    rows.push_back(indent + (isRegion && node->IsExpanded() ? "+" : "") + ColourName(row.GetColours().text) +
                   " " + std::to_string(row.GetImageIndex()) + " " + row.GetText());
    if (!isRegion) std::ranges::move(Rows(*node, indent + "  "), std::back_inserter(rows));
  }
  return rows;
}

TEST(LotteryEncoding, ListsEveryGroupSetAndRegionWithTheirCodesAndClosesOnEscape) {
  test::TestLottery lottery;
  CLotteryBall balls;
  ASSERT_TRUE(lottery.Environment().BuildLotteryObjects(&balls));
  CBallGroup& blue = *balls.FindGroupByCode("blue");
  ASSERT_TRUE(AppendUserSet(blue, {{"mine", "我的"_gbk}, {{{"ten", "十"_gbk}, {1, 2, 10}}}}));
  for (int position = blue.GetRegionSetCount() - 1; position >= 1; --position) {
    blue.DeleteRegionSet(blue.GetRegionSetAt(position));  // Leaves the user's set alone.
  }

  CLotteryEncodingDlg viewer(balls);
  driver::OnNextDialog([&](ui::Dialog& dialog) {
    const CTreeListNode& root = driver::Find<DialogTree>(&dialog)->Root();
    const std::vector<std::string> rows = Rows(root);
    ASSERT_GE(rows.size(), 6u);
    EXPECT_THAT(
        std::vector(rows.begin(), rows.begin() + 3),
        testing::ElementsAre("blue 6 号组::红球 编码 = red"_gbk, "  red 7 号区集::奇偶 编码 = parity"_gbk,
                             "    black 8 号区::奇数 编码 = odd"_gbk));
    EXPECT_THAT(
        std::vector(rows.end() - 3, rows.end()),
        testing::ElementsAre("blue 6 号组::蓝球 编码 = blue"_gbk, "  red 10 号区集::我的 编码 = mine"_gbk,
                             "    black 11 号区::十 编码 = ten"_gbk));
    const CTreeListNode& numbers = *root.GetChild(2)->GetChild(1)->GetChild(1)->GetChild(1);
    EXPECT_EQ(numbers.GetItem()->GetColours().text, ui::kBlack);
    EXPECT_FALSE(numbers.IsShown());
    driver::SavePicture(dialog, "lottery_encoding");
    driver::Press(ui::Key::Escape);
  });
  EXPECT_EQ(viewer.DoModal(), ui::kIdCancel);
}

}  // namespace
}  // namespace zorvane
