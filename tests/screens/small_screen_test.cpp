// The real windows on the small screens that players have: the test program runs once on a screen of
// 1024 x 768 pixels, and once on one of 1366 x 768 at 125 % (120 dots an inch, where 96 are the base).

#include <fmt/format.h>

#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "app/main_window_fixture.h"
#include "datawindow/bars/button_bar.h"

namespace zorvane::test {
namespace {

using namespace ui::driver;

std::string Describe(const ui::Rect& rect) {
  return fmt::format("{},{} to {},{}", rect.left, rect.top, rect.right, rect.bottom);
}

// The dialog's own controls, and those of a page seated in it.
std::vector<ui::Window*> ControlsOf(ui::Dialog& dialog) {
  std::vector<ui::Window*> controls;
  for (ui::Window* window : AllWindows(&dialog)) {
    const ui::Window* parent = window->Parent();
    const bool own = parent == &dialog || (parent && dynamic_cast<const ui::Dialog*>(parent));
    if (own && window != &dialog && !dynamic_cast<ui::Dialog*>(window) && IsOnScreen(*window))
      controls.push_back(window);
  }
  return controls;
}

// The frame shows its contents whole, without panning: every control lies inside it as it stands.
void ExpectEveryControlInFrame(ui::Dialog& dialog, std::string_view where) {
  const ui::Rect frame = dialog.ScreenBounds();
  const ui::Size client = dialog.ClientRect().Extent();
  EXPECT_TRUE(client.width <= frame.Width() && client.height <= frame.Height())
      << where << ": contents " << client.width << "x" << client.height << " in a frame of "
      << Describe(frame);
  for (ui::Window* control : ControlsOf(dialog)) {
    EXPECT_TRUE(LiesWithin(control->ScreenBounds(), frame))
        << where << ": " << GbkToUtf8(control->Text()) << " (" << control->Id() << ") at "
        << Describe(control->ScreenBounds()) << " in " << Describe(frame);
  }
}

// The window lies on the screen, and each button that the Tab key reaches is then in sight in it.
void ExpectTabToBringEveryButtonIntoSight(ui::Dialog& dialog) {
  const ui::Rect frame = dialog.ScreenBounds();
  EXPECT_TRUE(LiesWithin(frame, FreeScreenArea())) << Describe(frame);
  std::set<ui::Window*> buttons;
  for (ui::Window* window : AllWindows(&dialog)) {
    auto* button = dynamic_cast<ui::Button*>(window);
    if (button && IsOnScreen(*button) && button->IsEnabled() && !button->Text().empty())
      buttons.insert(button);
  }
  EXPECT_GE(buttons.size(), 2u);
  for (int stop = 0; stop < 100 && !buttons.empty(); ++stop) {
    Press(ui::Key::Tab);
    ui::Window* focused = ui::Window::Focused();
    if (!buttons.erase(focused)) continue;
    EXPECT_TRUE(LiesWithin(focused->ScreenBounds(), frame)) << GbkToUtf8(focused->Text());
  }
  for (const ui::Window* missed : buttons) ADD_FAILURE() << "Tab never reached " << GbkToUtf8(missed->Text());
}

// As opened, the window shows every control without panning; Tab reaches each button in sight.
void ExpectEveryButtonOnScreen(ui::Dialog& dialog) {
  ExpectEveryControlInFrame(dialog, "as opened");
  ExpectTabToBringEveryButtonIntoSight(dialog);
}

void ForEachNode(ui::TreeView& tree, ui::TreeItem parent, const std::function<void(ui::TreeItem)>& visit) {
  for (ui::TreeItem node : tree.ChildrenOf(parent)) {
    visit(node);
    ForEachNode(tree, node, visit);
  }
}

// An editor shows each of its pages whole, as it shows itself.
void ExpectEveryPageInFrame(ui::Dialog& editor) {
  ExpectEveryButtonOnScreen(editor);
  auto& tree = *Find<ui::TreeView>(&editor);
  ForEachNode(tree, ui::TreeItem::None, [&](ui::TreeItem node) {
    tree.Expand(node);
    tree.Select(node);
    Settle();
    ExpectEveryControlInFrame(editor, GbkToUtf8(tree.TextOf(node)));
  });
}

using SmallScreen = MainWindowTest;

TEST_F(SmallScreen, ShowsEveryButtonOfTheMainWindowTheRuleEditorAndTheReportDialog) {
  Run([&] {
    const ui::Rect frame = Main().ScreenBounds();
    EXPECT_TRUE(LiesWithin(frame, FreeScreenArea())) << Describe(frame);
    ExpectEveryControlInFrame(Main(), "main window");
    auto& bar = *Find<CIDataWindowCntInformationEx>(&Main());
    for (const FlatButton& button : bar.Buttons()) {
      if (!button.visible || button.separator) continue;
      const ui::Rect face = ui::Rect::At(bar.ToScreen(button.face.TopLeft()), button.face.Extent());
      EXPECT_TRUE(LiesWithin(face, frame)) << GbkToUtf8(button.caption);
    }

    Import(DrawLines(2026001, 3));  // So that 生成统计 can be pressed.
    OnNextDialog(ExpectEveryButtonOnScreen);
    Press("统计分析图表"_gbk);

    OpenTab(kRulesTab);
    Pages().Rules().SetCurrentRow(1);
    OnNextDialog(ExpectEveryPageInFrame);
    Press("编辑"_gbk);
  });
}

}  // namespace
}  // namespace zorvane::test
