/*
 * Works edit boxes, drop lists, trees and column lists with keys, clicks and the clipboard, then
 * checks their contents, selections and callbacks. Put() creates a control on a Stage, which is
 * declared before the controls so that it outlives them. Texts are GBK, and an edit box counts its
 * limit and selection in bytes, two for a Chinese character. The driver keeps messages and context
 * menus until a Take call fetches them, so what one step leaves behind would show up in the next
 * check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "driver/driver.h"
#include "platform/gbk.h"
#include "ui/application.h"
#include "ui/item_views.h"
#include "ui/menu.h"

namespace zorvane::ui {
namespace {

using namespace driver;
using testing::ElementsAre;

void Put(Control& control, Stage& stage, Size size = {200, 20}) {
  control.Create(&stage);
  control.SetBounds(Rect::At({10, 10}, size));
}

// Each test of this fixture runs twice, with a single-line box for false and a multi-line one for
// true.
class EditTest : public testing::TestWithParam<bool> {
 protected:
  Stage stage;
};

TEST_P(EditTest, HoldsTypingAndPastingToTheLimitInWholeCharacters) {
  Edit edit({.multiLine = GetParam()});
  Put(edit, stage);
  int changes = 0;
  edit.onChange = [&] { ++changes; };
  edit.SetLimit(6);
  edit.SetText("z");
  EXPECT_EQ(changes, 0);

  edit.SetFocus();
  // The caret is in front of the "z". Two characters make 5 bytes with it; the third would make 7,
  // over the limit of 6, and is left out whole. Only the two that went in count as changes.
  Type("双色球"_gbk);
  EXPECT_EQ(edit.Text(), "双色z"_gbk);
  EXPECT_EQ(changes, 2);
  // With both characters selected only the "z" stays, which leaves 5 bytes: "a" and two characters
  // fill them, and the rest of the clipboard is dropped.
  edit.Select(0, 4);
  SetClipboardText("a福彩b"_gbk + "cd");
  Press(Key{'V'}, kControl);
  EXPECT_EQ(edit.Text(), "a福彩z"_gbk);
  EXPECT_EQ(edit.Selection(), (Edit::Range{5, 5}));

  // The limit holds back the user's input, not a text set by code, and an overlong text can still
  // be shortened.
  edit.SetText("too long already");
  edit.MoveCaretToEnd();
  Press(Key::Backspace);
  EXPECT_EQ(edit.Text(), "too long alread");
}

TEST_P(EditTest, RefusesWhatGbkLacksAndWhatIsNoDigit) {
  Edit edit({.multiLine = GetParam()});
  Put(edit, stage);
  // The byte 0xFF begins no GBK character, so it is dropped and its neighbours are kept.
  edit.ReplaceSelection("a\xFFz");
  EXPECT_EQ(edit.Text(), "az");

  Edit digits({.multiLine = GetParam(), .digitsOnly = true});
  Put(digits, stage);
  Retype(digits, "1a-2球"_gbk);
  EXPECT_EQ(digits.Text(), "12");
  digits.SetReadOnly(true);
  Type("3");
  EXPECT_EQ(digits.Text(), "12");
}

// Typed or pasted, what GBK lacks is left out, and the user hears of it once for each text that the edit is
// given; a box for digits, which takes nothing else either, says nothing.
TEST_P(EditTest, SaysOnceThatItLeftOutWhatGbkLacks) {
  Edit edit({.multiLine = GetParam()});
  Put(edit, stage);
  edit.SetFocus();
  Type("a");
  EXPECT_THAT(TakeMessages(), ElementsAre());
  ComposeUtf8("\U0001F600");  // An emoji, two halves of a pair in the edit's own characters.
  Settle();
  const std::vector<std::string> told = TakeMessages();
  // The emoji arrives as two halves, which must not lead to two messages.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_THAT(GbkToUtf8(told[0]), testing::HasSubstr("不能保存的字符"));
  EXPECT_EQ(edit.Text(), "a");
  EXPECT_TRUE(edit.HasFocus());
  // The box still has the text it was given at first, so neither this paste nor the typing after
  // it may bring a second message. What GBK does have, "b" and "c", goes in.
  SetClipboardUtf8("b\u00DF\u0100c");  // ß and Ā.
  Press(Key{'V'}, kControl);
  ComposeUtf8("\u00DF");
  Settle();
  EXPECT_EQ(edit.Text(), "abc");
  EXPECT_THAT(TakeMessages(), ElementsAre());

  // A new text from code starts the count afresh, so the next character left out is reported
  // again.
  edit.SetText("new");
  edit.MoveCaretToEnd();
  SetClipboardUtf8("\u0100!");
  Press(Key{'V'}, kControl);
  Settle();
  EXPECT_EQ(edit.Text(), "new!");
  EXPECT_EQ(TakeMessages().size(), 1u);

  Edit digits({.multiLine = GetParam(), .digitsOnly = true});
  Put(digits, stage, {200, 20});
  digits.SetFocus();
  ComposeUtf8("1\u00DF2");
  Settle();
  EXPECT_EQ(digits.Text(), "12");
  EXPECT_THAT(TakeMessages(), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(SingleAndMultiLine, EditTest, testing::Bool());

TEST(Edit, CountsBytesWithTwoForALineEnd) {
  Stage stage;
  Edit edit({.multiLine = true, .wantsEnter = true});
  Put(edit, stage, {200, 80});
  Retype(edit, "红\n蓝x"_gbk);
  EXPECT_EQ(edit.Text(), "红\r\n蓝x"_gbk);
  // The bytes are 0 to 1 for the first character, 2 to 3 for the line end, 4 to 5 for the next
  // character and 6 for the "x". Offsets 1 and 5 each fall inside a character and move back to its
  // start, 0 and 4.
  edit.Select(1, 5);
  EXPECT_EQ(edit.Selection(), (Edit::Range{0, 4}));
  edit.Select(4, 4);
  // One Backspace takes both bytes of the line end, as half of it must never stay behind.
  edit.Backspace();
  edit.ReplaceSelection("&&");
  EXPECT_EQ(edit.Text(), "红&&蓝x"_gbk);
}

TEST(Edit, GivesBackALongOrBrokenLineUnharmed) {
  Stage stage;
  Edit edit;
  Put(edit, stage);
  // A text set by code keeps even a byte that would be refused from the user, so that reading it
  // back loses nothing.
  edit.SetText("a\xFF");
  EXPECT_EQ(edit.Text(), "a\xFF");
  edit.SetText(std::string(40000, 'x'));
  edit.ReplaceSelection("y");
  EXPECT_EQ(edit.Text().size(), 40001u);
}

// A copy from a text box hands other programs the same forms as the toolkit's own text area (the text, HTML,
// Markdown and an office document) of the selection as it was, however the box changes afterwards.
TEST(Edit, CopiesWhatTheToolkitsOwnTextAreaCopies) {
  Stage stage;
  Edit edit({.multiLine = true, .wantsEnter = true});
  Put(edit, stage, {200, 80});
  const std::string lines = "1 红 <b>&amp;\n\n2\t蓝  x\n";
  edit.SetText(Utf8ToGbk(lines));
  edit.SetFocus();
  edit.SelectAll();
  Press(Key{'C'}, kControl);
  std::map<std::string, std::string> copied = ClipboardForms();
  Type("changed");
  std::map<std::string, std::string> expected = ToolkitCopyForms(lines);
  EXPECT_EQ(copied.size(), 4u);
  ASSERT_EQ(copied.size(), expected.size());
  // An office document is a zip file, whose entries are stamped with the time they were written.
  constexpr const char* kOffice = "application/vnd.oasis.opendocument.text";
  // The time stamps change the content but not the length, so only the sizes are compared. A form
  // missing on both sides would agree too, as two empty entries; the next check rules that out.
  EXPECT_EQ(copied[kOffice].size(), expected[kOffice].size());
  EXPECT_FALSE(copied[kOffice].empty());
  copied.erase(kOffice);
  expected.erase(kOffice);
  EXPECT_EQ(copied, expected);
  EXPECT_EQ(copied["text/plain"], lines);
}

// The columns of `edit`'s picture that hold ink, left to right.
std::vector<int> InkColumns(Edit& edit) {
  // The outermost pixels are skipped so that the box's own frame does not count as ink.
  constexpr int kFrame = 3;
  const Image picture = Picture(edit);
  const Size size = picture.Extent();
  std::vector<int> columns;
  for (int x = kFrame; x < size.width - kFrame; ++x) {
    for (int y = kFrame; y < size.height - kFrame; ++y) {
      if (GreenOf(picture.PixelAt({x, y})) < 128) {
        columns.push_back(x);
        // One dark pixel is enough, and stopping there enters each column just once.
        break;
      }
    }
  }
  return columns;
}

TEST(Edit, KeepsTabbedColumnsApart) {
  Stage stage;
  Edit edit({.multiLine = true, .noWrap = true});
  Put(edit, stage, {400, 40});
  // The room between `head` alone and what a tab puts after it.
  const auto roomAfter = [&](const std::string& head, const std::string& next) {
    // The last inked column of the head alone is noted first; with the tab and the next text
    // added, the first ink beyond it begins that text. Ink ending at 50 and starting again at 58
    // gives 8. When nothing follows, the result is 0 and the check fails.
    edit.SetText(head);
    const int end = InkColumns(edit).back();
    edit.SetText(head + '\t' + next);
    for (int x : InkColumns(edit)) {
      if (x > end) return x - end;
    }
    return 0;
  };
  const int digit = MeasureText("0").width;
  EXPECT_GE(roomAfter("2026096", "2026-08-20"), digit);
  // The head contains a tab itself here, so the second stop is tested as well as the first.
  EXPECT_GE(roomAfter("2026096\t2026-08-20", "1"), digit);
}

TEST(DropList, ReportsOnlyTheUsersChoice) {
  Stage stage;
  DropList list;
  Put(list, stage);
  std::vector<int> chosen;
  list.onSelect = [&] { chosen.push_back(list.DataAt<int>(list.Selection())); };
  // Each row carries its number plus 100 as data, so the callback shows which row was chosen and
  // that its data came along.
  for (int i = 0; i < 50; ++i) list.Add(std::to_string(i), 100 + i);
  EXPECT_EQ(list.Selection(), -1);
  list.Select(list.Find("3"));
  EXPECT_EQ(list.Text(), "3");

  Choose(list, 42);
  Press(Key::Up);
  Choose(list, 0);
  list.Clear();
  // Row 42 gives 142, the Up key moves to row 41, and row 0 gives 100. The selection made by code
  // and the clearing are not in the list.
  EXPECT_THAT(chosen, ElementsAre(142, 141, 100));
}

TEST(TreeView, KeepsOrderSelectionAndStaleNamesStraight) {
  Stage stage;
  TreeView tree;
  Put(tree, stage, {200, 200});
  std::vector<std::string> selected;
  tree.onSelect = [&](TreeItem item) { selected.push_back(tree.TextOf(item)); };
  const TreeItem root = tree.Add(TreeItem::None, "root");
  const TreeItem c = tree.Add(root, "c", 2, 33);
  // With None as the item to follow, the new one goes first among the children, before the "c"
  // that is already there.
  const TreeItem a = tree.Insert(root, TreeItem::None, "a");
  const TreeItem b = tree.Insert(root, a, "b");
  EXPECT_THAT(tree.ChildrenOf(root), ElementsAre(a, b, c));
  EXPECT_EQ(tree.PreviousOf(b), a);
  EXPECT_EQ(tree.NextOf(root), TreeItem::None);
  EXPECT_EQ(tree.DataOf<int>(c), 33);

  // The click reports "a" and the Down key "b". Removing "a" leaves the selection on "b"; removing
  // "b" selects nothing in its place and reports nothing.
  Click(tree, tree.Reveal(a).Center());
  Press(Key::Down);
  tree.Remove(a);
  EXPECT_EQ(tree.Selection(), b);
  tree.Remove(b);
  EXPECT_EQ(tree.Selection(), TreeItem::None);
  tree.Select(c);
  tree.Select(TreeItem::None);
  tree.Clear();
  // The name is stale once the tree is cleared: selecting it has no effect, and its data reads as
  // 0 instead of the 33 it held.
  tree.Select(c);
  EXPECT_EQ(tree.DataOf<int>(c), 0);
  EXPECT_THAT(selected, ElementsAre("a", "b", "c", ""));
}

TEST(TreeView, ARightClickSelectsAndOpensAContextMenu) {
  Stage stage;
  TreeView tree;
  Put(tree, stage, {200, 200});
  const TreeItem first = tree.Add(TreeItem::None, "first");
  const TreeItem second = tree.Add(TreeItem::None, "second");
  tree.onRightClick = [&](TreeItem item, Point screen) {
    CPopupMenu menu;
    // This command is there to be listed only; running it fails the test.
    menu.Append("上移"_gbk, [] { ADD_FAILURE(); });
    menu.AppendSeparator();
    menu.Append("删除"_gbk, [&, item] { tree.Remove(item); });
    menu.Track(stage, screen);
  };
  RightClick(tree, tree.Reveal(first).Center());
  EXPECT_THAT(TakeContextMenu(), ElementsAre("上移"_gbk, "-", "删除"_gbk));
  EXPECT_EQ(tree.Selection(), first);

  // The choice is prepared before the click, because the menu opens and closes while the click is
  // being handled.
  ChooseFromNextMenu("删除"_gbk);
  RightClick(tree, tree.Reveal(second).Center());
  EXPECT_THAT(tree.ChildrenOf(TreeItem::None), ElementsAre(first));

  TreeItem opened{};
  tree.onDoubleClick = [&](TreeItem item) { opened = item; };
  DoubleClick(tree, tree.Reveal(first).Center());
  EXPECT_EQ(opened, first);
}

TEST(ColumnList, SelectsSeveralRows) {
  Stage stage;
  ColumnList list;
  Put(list, stage, {300, 200});
  list.AddColumn("代码"_gbk, 100);
  list.AddColumn("名称"_gbk, 100);
  for (const char* code : {"a", "b", "c"}) list.AddRow({code, "球"_gbk + code});
  Click(list, list.Reveal(2).Center());
  Click(list, list.Reveal(0).Center(), kControl);
  // The rows come in their order in the list, not in the order of the clicks.
  EXPECT_THAT(list.SelectedRows(), ElementsAre(0, 2));
  list.RemoveRow(0);
  // The selection belongs to the row and not to its number: row 2 is still selected and is now
  // number 1, as its name confirms below.
  EXPECT_THAT(list.SelectedRows(), ElementsAre(1));
  EXPECT_EQ(list.CellText(1, 1), "球c"_gbk);
}

}  // namespace
}  // namespace zorvane::ui
