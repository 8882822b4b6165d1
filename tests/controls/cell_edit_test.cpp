#include "controls/cell_editor/cell_edit.h"

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "platform/clock.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using Message = driver::Stage::Message;

constexpr CellLimits kOneToTen{CellKind::Integer, 1, 10};
constexpr CellLimits kDate{CellKind::DateTime, CellLimits::kDateOnly};
constexpr CellLimits kTime{CellKind::DateTime, CellLimits::kTimeOnly};
constexpr CellLimits kDateAndTime{CellKind::DateTime, 0};
constexpr CellLimits kThreeToFive{CellKind::Text, 3, 5};

TEST(CellLimits, ChecksAndRepairs) {
  const struct {
    CellLimits limits;
    std::string text;
    bool accepted;
    std::optional<std::string> repaired;
    bool keepsValue;
  } cases[] = {
      {kOneToTen, " +007x", true, "7", false},
      {kOneToTen, " +007 ", true, "7", true},
      {kOneToTen, "1e9", true, "1", false},
      {kOneToTen, "99999999999999999999", false, "10", false},
      {kOneToTen, "abc", false, "1", false},
      {kOneToTen, "", false, "1", false},
      {kOneToTen, "+-5", false, "1", false},
      {{CellKind::Integer, 5, 4}, "5", false, std::nullopt, false},
      {kTime, "7:5:3", true, "07:05:03", true},
      {kTime, "noon", true, "00:00:00", true},
      {kDate, "2024-2-31", true, "2024-02-31", true},
      {kDateAndTime, "2024-2-3", true, "2024-02-03 00:00:00", true},
      {kDateAndTime, "2024-2-3  4:5", true, "2024-02-03 04:05:00", true},
      {kThreeToFive, "abc", true, "abc", true},
      {kThreeToFive, "ab", false, "ab0", false},
      {kThreeToFive, "abcdefg", false, "abcde", false},
      {kThreeToFive, "双色球"_gbk, false, "双色"_gbk, false},
      {{CellKind::Text, 5, 5}, "双色球"_gbk, false, "双色0"_gbk, false},
      {{CellKind::Text, -2, -1}, "a", false, std::nullopt, false},
  };
  for (const auto& [limits, text, accepted, repaired, keepsValue] : cases) {
    EXPECT_EQ(limits.Accepts(text), accepted) << text;
    EXPECT_EQ(limits.Repair(text), repaired) << text;
    EXPECT_EQ(limits.RepairKeepsValue(text), keepsValue) << text;
  }
}

TEST(CellLimits, ReplacesABadMomentByThePresent) {
  for (const char* text : {"2024-13-01", "2024-12", "2024-12-01 24:00:00"}) {
    EXPECT_FALSE(kDateAndTime.Accepts(text)) << text;
    EXPECT_FALSE(kDateAndTime.RepairKeepsValue(text)) << text;
    const std::string before = FormatDateTime(LocalNow());
    const std::string repaired = kDateAndTime.Repair(text).value();
    EXPECT_GE(repaired, before);
    EXPECT_LE(repaired, FormatDateTime(LocalNow()));
  }
}

TEST(CellEdit, EditsTextAndLeavesNavigationToItsParent) {
  driver::Stage stage;
  CCellEdit edit;
  ASSERT_TRUE(edit.Create(&stage));
  EXPECT_FALSE(edit.IsVisible());
  edit.limits = kOneToTen;
  edit.SetBounds({10, 10, 110, 30});
  edit.Show();
  edit.SetFocus();

  driver::Type("2");
  driver::Press(ui::Key::Left);
  driver::Press(ui::Key::Up);
  driver::Press(ui::Key::Tab, driver::kShift);
  driver::Press(ui::Key::Escape);
  driver::Type("4");
  EXPECT_FALSE(edit.ValidateText(false));
  EXPECT_EQ(edit.Text(), "42");
  EXPECT_TRUE(edit.ValidateText(true));
  EXPECT_EQ(edit.Text(), "10");
  EXPECT_EQ(edit.Selection(), (ui::Edit::Range{0, 2}));

  stage.SetFocus();
  EXPECT_THAT(
      stage.received,
      testing::ElementsAre(Message{kCellEditKeyMessage, 38, 0}, Message{kCellEditKeyMessage, 9, 1},
                           Message{kCellEditKeyMessage, 27, 0}, Message{kCellEditFocusLostMessage, 0, 0}));
}

// The parent scrolls its cells when the wheel turns over the editor.
TEST(CellEdit, PassesTheWheelToItsParent) {
  struct Parent : driver::Stage {
    bool OnWheel(const ui::WheelEvent& event) override {
      turned += event.delta;
      return true;
    }
    int turned = 0;
  } parent;
  CCellEdit edit;
  ASSERT_TRUE(edit.Create(&parent, /*readOnly=*/true, /*rightAligned=*/true));
  edit.SetBounds({10, 10, 110, 30});
  edit.Show();
  driver::TurnWheel(edit, {20, 10}, -2 * ui::kWheelNotch);
  EXPECT_EQ(parent.turned, -2 * ui::kWheelNotch);
}

}  // namespace
}  // namespace zorvane
