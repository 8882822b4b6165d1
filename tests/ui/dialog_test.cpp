/*
 * Runs dialogs, message boxes, file dialogs and help pages through the driver and checks their
 * answers, messages and focus. A modal call returns only when its window has closed, so the script
 * or answer is always lined up before the call that opens it. A dialog that its script leaves open
 * is cancelled, which several tests count on for their result. Form holds a mixture of controls
 * and three saved values, and most of the dialog tests share it; Sprawling and Yielding are larger
 * than the screen.
 */
#include "ui/dialog.h"
#include "model/texts/text_ids.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/driver.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "support/paths.h"
#include "ui/file_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"

namespace zorvane::ui {
namespace {

using namespace driver;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The ids tell apart the controls that the tests work with; those that nobody looks up have 0 in
// the template.
enum { kCount = 10, kNote, kRepeat, kList, kPicture, kLink, kTree, kColumns };

class Form : public Dialog {
 public:
  Form()
      : Dialog({.width = 330,
                .height = 170,
                .title = "选号"_gbk,
                .controls = {{0, Kind::GroupBox, {4, 4, 160, 100}, "设置"_gbk},
                             {0, Kind::Label, {8, 20, 40, 8}, "选号数量:"_gbk, kRightAligned},
                             {kCount, Kind::Edit, {50, 18, 55, 12}},
                             {0, Kind::Label, {8, 36, 40, 8}, "<b>&gjy</b>"_gbk},
                             {kList, Kind::DropList, {50, 34, 108, 320}},
                             {kNote, Kind::Edit, {8, 52, 150, 30}, {}, kMultiLine},
                             {kRepeat, Kind::CheckBox, {8, 86, 100, 10}, "同一消息不再提示"_gbk},
                             {kPicture, Kind::Button, {4, 110, 18, 18}},
                             {0, Kind::Edit, {26, 112, 60, 12}, "只读 gjy"_gbk, kReadOnly},
                             {0, Kind::Button, {90, 112, 24, 14}, "&&"_gbk, kDisabled},
                             {kLink, Kind::Label, {4, 134, 160, 8}, "www.example.org"_gbk, kCentered},
                             {kTree, Kind::TreeView, {170, 7, 155, 70}},
                             {kColumns, Kind::ColumnList, {170, 82, 155, 60}},
                             {kIdOk, Kind::Button, {100, 150, 50, 14}, texts::kOk, kDefaultButton},
                             {kIdCancel, Kind::Button, {170, 150, 50, 14}, texts::kCancel}}}) {}

  unsigned count = 8;
  std::string note;
  bool repeat = false;

 protected:
  // The fields are checked in the order of these calls, so a refused count is reported before an
  // overlong note. The limit of 6 is in bytes, which is three Chinese characters.
  void DoDataExchange(DataExchange& exchange) override {
    exchange.Number(kCount, count, 1, 1000);
    exchange.Text(kNote, note, 6);
    exchange.Check(kRepeat, repeat);
  }

  void OnInitDialog() override {
    Item<DropList>(kList).Select(Item<DropList>(kList).Add("红球 gjy"_gbk));
    Item<Button>(kPicture).SetIcon(Icon::MoveUp);
    Item<Label>(kLink).MakeLink([] { OpenUrl("https://www.example.org"); });
    auto& tree = Item<TreeView>(kTree);
    tree.SetImages({Icon::Folder, Icon::Chart});
    const TreeItem group = tree.Add(TreeItem::None, "基本统计分析图表"_gbk, 0);
    tree.Select(tree.Add(group, "号码走势"_gbk, 1));
    tree.Add(group, "号区走势"_gbk, 1);
    tree.Add(tree.Add(TreeItem::None, "扩展统计分析图表"_gbk, 0), "", 1);
    Item<ColumnList>(kColumns).AddColumn("彩票代码"_gbk, 80);
    Item<ColumnList>(kColumns).AddColumn("彩票名称"_gbk, 120);
    Item<ColumnList>(kColumns).AddRow({"ssq", "双色球"_gbk});
  }
};

TEST(Dialog, SavesWhatWasTypedWithTheKeyboardAlone) {
  Form form;
  OnNextDialog([](Dialog& dialog) {
    SavePicture(dialog, "dialog");
    // One unit of the template is 1.5 pixels here: 330 by 170 becomes 495 by 255.
    EXPECT_EQ(dialog.Bounds().Extent(), (Size{495, 255}));
    EXPECT_THAT(ClippedTexts(dialog), ElementsAre("<b>&gjy</b>"));  // As markup it would fit.
    EXPECT_EQ(dialog.ItemText(kIdOk), "确定"_gbk);
    Type("25");  // The first field has the focus, with its text selected.
    // The first Tab goes to the drop list and the second to the note. Its four characters need 8
    // bytes, so only three are taken.
    Press(Key::Tab);
    Press(Key::Tab);
    Type("双色球号"_gbk);
    Press(Key::Tab);
    Press(Key::Space);
    // The focus is on the check box, so Enter goes to the default button and accepts the dialog.
    Press(Key::Enter);
  });
  EXPECT_EQ(form.DoModal(), kIdOk);
  EXPECT_EQ(form.count, 25u);
  EXPECT_EQ(form.note, "双色球"_gbk);
  EXPECT_TRUE(form.repeat);
  EXPECT_FALSE(form.Exists());
}

TEST(Dialog, StaysOpenOnTheFirstRefusedField) {
  Form form;
  OnNextDialog([](Dialog& dialog) {
    const struct {
      const char* count;
      const std::string& message;
      int focus;
    } cases[] = {{"", "一个整数"_gbk, kCount},
                 {"7x", "一个整数"_gbk, kCount},
                 {"0", "1 到 1000"_gbk, kCount},
                 {"4294967297", "1 到 1000"_gbk, kCount},
                 {" 1000 ", "最多 6"_gbk, kNote}};
    // Text set by code may pass the limit of 6, which leaves a fault in the note to be found once
    // the count is accepted.
    dialog.SetItemText(kNote, "1234567");
    Click(dialog.Item(kRepeat));
    // 4294967297 is 2^32 + 1 and would become 1, a permitted count, if it were cut to 32 bits. "
    // 1000 " shows that spaces around a number are accepted and that the upper bound belongs to
    // the range.
    for (const auto& [count, message, focus] : cases) {
      Retype(dialog.Item<Edit>(kCount), count);
      Click(dialog.Item(kIdOk));
      EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(message))) << count;
      EXPECT_TRUE(dialog.Item(focus).HasFocus()) << count;
    }
  });
  EXPECT_EQ(form.DoModal(), kIdCancel);
  // The box was ticked before any of the attempts, but a single refused field keeps all values
  // from being saved.
  EXPECT_FALSE(form.repeat);
}

TEST(Dialog, EveryWayOfCancellingSavesNothingAndReturnsTheFocus) {
  Stage stage;
  Form form;
  // Destroying the dialog from code counts as cancelling, just like the key, the window's close
  // button and the Cancel button.
  const std::function<void(Dialog&)> ways[] = {
      [](Dialog&) { Press(Key::Escape); }, Close, [](Dialog& dialog) { Click(dialog.Item(kIdCancel)); },
      [](Dialog& dialog) { dialog.Item(kIdCancel).SetFocus(), Press(Key::Enter); },
      [](Dialog& dialog) { dialog.Destroy(); }};
  for (const auto& cancel : ways) {
    OnNextDialog([&](Dialog& dialog) {
      // DoModal is given no owner below, and the dialog takes the stage that had the focus.
      EXPECT_EQ(dialog.Parent(), &stage);
      Type("9");
      cancel(dialog);
      EXPECT_FALSE(dialog.IsVisible());
    });
    EXPECT_EQ(form.DoModal(), kIdCancel);
    // The "9" typed into the first field is gone with the dialog, and the same form can be opened
    // again for the next way.
    EXPECT_EQ(form.count, 8u);
    Settle();
    EXPECT_TRUE(stage.HasFocus());
  }
}

TEST(Dialog, BlocksItsOwnerAndNests) {
  Form outer;
  Form inner;
  int innerResult = 0;
  // The scripts are used in the order in which the dialogs open. The click on the picture button
  // returns only after the inner dialog has closed, so the second script runs in the middle of
  // this one and OK is clicked last.
  OnNextDialog([&](Dialog&) {
    outer.OnClick(kPicture, [&] { innerResult = inner.DoModal(&outer); });
    Click(outer.Item(kPicture));
    Click(outer.Item(kIdOk));
  });
  OnNextDialog([&](Dialog&) {
    // The outer dialog is blocked while the inner one is open, so this click must not tick its
    // box; the last check of the test looks for that.
    Click(outer.Item(kRepeat));
    Click(inner.Item(kIdOk));
  });
  EXPECT_EQ(outer.DoModal(), kIdOk);
  EXPECT_EQ(innerResult, kIdOk);
  EXPECT_FALSE(outer.repeat);
}

TEST(Dialog, APageHandsEnterToTheDialogAroundIt) {
  Form form;
  // The page uses an id that the form has too. There is no clash, since each dialog looks up only
  // its own controls.
  Dialog page({.controls = {{kCount, Kind::Edit, {2, 2, 50, 12}}}});
  std::string applied;
  OnNextDialog([&](Dialog&) {
    ASSERT_TRUE(page.CreatePage(&form, {255, 10, 480, 110}));
    page.Item(kCount).onKillFocus = [&] { applied = page.ItemText(kCount); };
    Retype(page.Item<Edit>(kCount), "first");
    // Clicking a control of the form takes the focus out of the page, which is what applies
    // "first".
    Click(form.Item(kRepeat));
    Retype(page.Item<Edit>(kCount), "second");
    // The field has the focus and an unapplied "second" at this point. Destroying the page must
    // not run the handler, so the applied text stays as it was.
    page.Destroy();
    EXPECT_EQ(applied, "first");

    // A destroyed page can be created again. Its controls are new, so the handler set above is not
    // there any more.
    ASSERT_TRUE(page.CreatePage(&form, {255, 10, 480, 110}));
    // The line end is typed as Enter. The page has no default button, so the form's is pressed,
    // and closing the form takes the page with it.
    Retype(page.Item<Edit>(kCount), "third\n");
  });
  EXPECT_EQ(form.DoModal(), kIdOk);
  EXPECT_FALSE(page.Exists());
}

// Larger than the test screen of 2560 x 1600 pixels in both directions, with its buttons in the far corner.
class Sprawling : public Dialog {
 public:
  explicit Sprawling(bool resizable)
      : Dialog({.width = 1800,
                .height = 1200,
                .title = "统计分析图表"_gbk,
                .frame = {.resizable = resizable},
                .controls = {{kCount, Kind::Edit, {8, 8, 55, 12}},
                             {kIdOk, Kind::Button, {1690, 1180, 50, 14}, texts::kOk, kDefaultButton},
                             {kIdCancel, Kind::Button, {1745, 1180, 50, 14}, texts::kCancel}}}),
        resizable_(resizable) {}

 protected:
  void OnInitDialog() override {
    // The minimum is 2700 by 1800 pixels, more than the screen has, and the frame must stay on the
    // screen all the same.
    if (resizable_) SetMinimumSize(ToPixels({0, 0, 1800, 1200}).Extent());
  }

 private:
  bool resizable_;
};

TEST(Dialog, OneLargerThanItsScreenOpensOnItAndBringsEachControlIntoSight) {
  const Rect screen = FreeScreenArea();
  for (const bool resizable : {false, true}) {
    SCOPED_TRACE(resizable ? "resizable" : "fixed");
    Sprawling form(resizable);
    OnNextDialog([&](Dialog& dialog) {
      const Rect frame = dialog.ScreenBounds();
      EXPECT_TRUE(LiesWithin(frame, screen)) << frame.right << "x" << frame.bottom;
      // The controls keep their places; the frame shows a part of them.
      EXPECT_EQ(dialog.ClientRect().Extent(), (Size{2700, 1800}));
      EXPECT_TRUE(LiesWithin(dialog.Item(kCount).ScreenBounds(), frame));
      // The button starts at 1690 * 1.5 = 2535 pixels across and 1770 down, below the screen's
      // lower edge at 1600.
      EXPECT_FALSE(LiesWithin(dialog.Item(kIdOk).ScreenBounds(), frame));
      const int top = dialog.Item(kCount).ScreenBounds().top;
      // A notch downwards moves the content up, so the field's top gets smaller while the frame
      // stays put.
      TurnWheel(dialog, {2, 2}, -kWheelNotch);
      EXPECT_LT(dialog.Item(kCount).ScreenBounds().top, top);
      for (const int button : {kIdOk, kIdCancel}) {
        // Moving the focus by keyboard brings the control into sight; nothing else scrolls to the
        // buttons here.
        Press(Key::Tab);
        EXPECT_TRUE(dialog.Item(button).HasFocus());
        EXPECT_TRUE(LiesWithin(dialog.Item(button).ScreenBounds(), frame));
      }
      Click(dialog.Item(kIdCancel));
    });
    EXPECT_EQ(form.DoModal(), kIdCancel);
  }
}

// As large, but its controls can be laid out in `cramped` pixels.
class Yielding : public Dialog {
 public:
  Yielding(bool resizable, Size cramped)
      : Dialog({.width = 1800,
                .height = 1200,
                .title = "统计分析图表"_gbk,
                .frame = {.resizable = resizable, .cramped = cramped},
                .controls = {{kIdOk, Kind::Button, {8, 8, 50, 14}, texts::kOk, kDefaultButton}}}),
        resizable_(resizable) {}

  Size laidOut;  // As OnSize heard last.

 protected:
  void OnInitDialog() override {
    if (resizable_) SetMinimumSize(ToPixels({0, 0, 1800, 1200}).Extent());
  }
  void OnSize(Size client) override { laidOut = client; }

 private:
  bool resizable_;
};

TEST(Dialog, OneThatCanGiveRoomIsLaidOutInTheFrameAndPansOnlyBelowItsCrampedSize) {
  const Rect screen = FreeScreenArea();
  // The first size fits the frame, so the dialog is laid out in it without panning. The second is
  // 100 pixels wider than the free area on any screen, so it has to pan.
  const struct {
    Size cramped;
    bool pans;
  } cases[] = {{{1200, 800}, false}, {{screen.Width() + 100, 800}, true}};
  for (const bool resizable : {false, true}) {
    for (const auto& [cramped, pans] : cases) {
      SCOPED_TRACE(
          fmt::format("{}, {}x{}", resizable ? "resizable" : "fixed", cramped.width, cramped.height));
      Yielding form(resizable, cramped);
      OnNextDialog([&](Dialog& dialog) {
        const Rect frame = dialog.ScreenBounds();
        EXPECT_TRUE(LiesWithin(frame, screen)) << frame.right << "x" << frame.bottom;
        if (pans) {
          // Laid out at its cramped width, and as tall as the frame once the bar below has its room.
          EXPECT_EQ(dialog.ClientRect().Width(), cramped.width);
          EXPECT_GT(dialog.ClientRect().Width(), frame.Width());
        } else {
          EXPECT_EQ(dialog.ClientRect().Extent(), frame.Extent());
        }
        // OnSize must have heard the final size, or a dialog would arrange its controls for a
        // frame it does not have.
        EXPECT_EQ(form.laidOut, dialog.ClientRect().Extent());
      });
      EXPECT_EQ(form.DoModal(), kIdCancel);
    }
  }
}

TEST(Dialog, AModelessOneOnlyHides) {
  Stage stage;
  Form form;
  ASSERT_TRUE(form.CreateModeless(&stage));
  // The form exists but is not shown yet, and Find does not report it.
  EXPECT_EQ(Find<Form>(), nullptr);
  form.Show();
  Click(*Find<Label>(&form, kLink));
  EXPECT_THAT(TakeOpenedUrls(), ElementsAre("https://www.example.org"));
  // Closing hides a modeless dialog and keeps it, unlike a modal one, which no longer exists after
  // DoModal.
  Close(form);
  EXPECT_TRUE(form.Exists());
  EXPECT_FALSE(form.IsVisible());
}

TEST(MessageBox, GivesTheAnswer) {
  // Two answers are lined up for the first two questions. Those after them find none and are
  // answered with no or cancel.
  AnswerNextQuestion(true);
  AnswerNextQuestion(true);
  EXPECT_TRUE(AskYesNo(nullptr, "a"));
  EXPECT_TRUE(AskOkCancel(nullptr, "b"));
  EXPECT_FALSE(AskOkCancel(nullptr, "c"));
  EXPECT_FALSE(AskYesNo(nullptr, "第3行数据缺失错误,\r\n继续吗?"_gbk));
  EXPECT_THAT(TakeMessages(), ElementsAre("a", "b", "c", "第3行数据缺失错误,\n继续吗?"_gbk));
}

TEST(FileDialog, RemembersTheFilterForEachUse) {
  const test::ScratchFolder folder;
  const auto file = folder / "规则";
  ASSERT_TRUE(ReplaceFile(file, "x"));
  // Opens a dialog that is answered with this file and filter, and returns the filter it had
  // preselected before the answer. An empty path stands for cancelling, hence the value_or.
  const auto preselectedAfter = [](auto show, const std::filesystem::path& answer, int filter) {
    AnswerNextFileDialog(answer, filter);
    EXPECT_EQ(show(nullptr, FileType::Rules).value_or(""), answer);
    return LastFileDialog().preselectedFilter;
  };
  // The first dialog is cancelled, so its filter 2 is not remembered and the next one still
  // preselects 1. That one is confirmed with 2, which the last open dialog then preselects; the
  // save dialog between them keeps its own memory and starts with 1.
  EXPECT_EQ(preselectedAfter(ShowOpenFileDialog, "", 2), 1);
  EXPECT_EQ(preselectedAfter(ShowOpenFileDialog, file, 2), 1);
  EXPECT_EQ(preselectedAfter(ShowSaveFileDialog, "", 0), 1);
  EXPECT_EQ(preselectedAfter(ShowOpenFileDialog, file, 1), 2);
  EXPECT_EQ(LastFileDialog().title, "打开文件"_gbk);
  EXPECT_THAT(LastFileDialog().filters, ElementsAre("彩票选号规则定义文件 (*.crd)"_gbk, "所有文件 (*)"_gbk));

  // Opening demands a file that exists, so this answer counts as no choice.
  AnswerNextFileDialog(folder / "missing.crd");
  EXPECT_EQ(ShowOpenFileDialog(nullptr, FileType::Rules), std::nullopt);
}

TEST(FileDialog, OpensWhereTheLastFileWasChosen) {
  const test::ScratchFolder folder;
  ASSERT_TRUE(MakeFolders(folder / "甲") && MakeFolders(folder / "乙"));
  ASSERT_TRUE(ReplaceFile(folder / "甲/a.urd", "x"));
  AnswerNextFileDialog(folder / "甲/a.urd");
  ASSERT_TRUE(ShowOpenFileDialog(nullptr, FileType::UserRegions));

  // The folder is shared by all file types and by opening and saving, unlike the filter.
  // Cancelling leaves it alone.
  AnswerNextFileDialog("");
  EXPECT_EQ(ShowSaveFileDialog(nullptr, FileType::HistoryScript), std::nullopt);
  EXPECT_EQ(LastFileDialog().folder, folder / "甲");
  AnswerNextFileDialog(folder / "乙/b.sql");
  ASSERT_TRUE(ShowSaveFileDialog(nullptr, FileType::HistoryScript));
  // This is the folder the dialog started in; the one chosen in it shows only in the next dialog.
  EXPECT_EQ(LastFileDialog().folder, folder / "甲");

  AnswerNextFileDialog("");
  EXPECT_EQ(ShowOpenFileDialog(nullptr, FileType::Rules), std::nullopt);
  EXPECT_EQ(LastFileDialog().folder, folder / "乙");

  // A remembered folder may have gone by the next time, and the dialog then starts in the home
  // folder.
  std::filesystem::remove_all(folder / "乙");
  AnswerNextFileDialog("");
  EXPECT_EQ(ShowOpenFileDialog(nullptr, FileType::Rules), std::nullopt);
  EXPECT_EQ(LastFileDialog().folder, std::filesystem::path(std::getenv("HOME")).lexically_normal());
}

TEST(FileDialog, SavingAddsTheExtensionAndAsksBeforeReplacing) {
  const test::ScratchFolder folder;
  AnswerNextFileDialog(folder / "history");
  EXPECT_EQ(ShowSaveFileDialog(nullptr, FileType::HistoryScript), folder / "history.sql");
  EXPECT_THAT(TakeMessages(), IsEmpty());
  AnswerNextFileDialog(folder / "missing/history");
  EXPECT_EQ(ShowSaveFileDialog(nullptr, FileType::HistoryScript), std::nullopt);
  EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("找不到文件夹"_gbk)));

  // The file on disk has the extension and the typed name does not, so the question must be asked
  // about the completed name.
  ASSERT_TRUE(ReplaceFile(folder / "history.sql", "x"));
  for (const bool replace : {false, true}) {
    AnswerNextFileDialog(folder / "history");
    AnswerNextQuestion(replace);
    EXPECT_EQ(ShowSaveFileDialog(nullptr, FileType::HistoryScript).has_value(), replace);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("已存在"_gbk)));
  }
}

TEST(Help, OpensOnlyPagesOfTheHelpFolder) {
  const test::ScratchFolder folder;
  // The space and the "#" have to be escaped in the address. An unescaped "#" would end the path
  // there and turn the rest into a fragment.
  const auto root = folder / "a b#";
  ASSERT_TRUE(MakeFolders(root / "Help"));
  ASSERT_TRUE(ReplaceFile(root / "Help/Zorvane_rule.htm", "x"));
  // This page exists, so "../secret" is refused for lying outside the help folder and not for
  // being missing.
  ASSERT_TRUE(ReplaceFile(root / "secret.htm", "x"));

  EXPECT_TRUE(HasHelp(root, "Zorvane_rule"));
  for (const char* topic : {"", "#filter", "ssq", "../secret"}) EXPECT_FALSE(OpenHelp(root, topic)) << topic;
  EXPECT_TRUE(OpenHelp(root, "Zorvane_rule.htm#filter"));
  // Exactly one address was opened, so none of the refused topics reached the browser. The "#"
  // before "filter" is kept as it is, since it does begin a fragment.
  EXPECT_THAT(TakeOpenedUrls(), ElementsAre(testing::EndsWith("/a%20b%23/Help/Zorvane_rule.htm#filter")));
}

}  // namespace
}  // namespace zorvane::ui
