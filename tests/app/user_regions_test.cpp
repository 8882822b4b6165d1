/*
 * Drives the dialog for user region sets as a user would, through menus, clicks and keys, and
 * checks what the dialog and the running session then hold. The helpers queue an answer first (a
 * menu choice, a file, a script for the next dialog) and only then make the click that asks for
 * it. Most tests open the dialog with InSettings inside Run, and RedSets turns the sets into one
 * short line of text, taken either from the dialog's draft or from the session's lottery. Rows are
 * looked up afresh by position at each step, since commands shift them.
 */
#include "app/main_window_fixture.h"
#include "dialogs/choosers/lottery_encoding_dlg.h"
#include "dialogs/editor/list_moves.h"
#include "dialogs/regions/region_editors.h"
#include "dialogs/regions/user_region_settings_dlg.h"
#include "expression/filter/parser.h"
#include "model/lottery/definition_values.h"
#include "model/texts/text_ids.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane::test {
namespace {

using namespace moves;
using testing::ElementsAre;
using testing::HasSubstr;
using Settings = CUserRegionSettingsDlg;
using Row = std::vector<int>;  // Positions from the root down. Red has three built-in sets.

// Positions count from 1, and an empty row gives the root itself. As the built-in sets take {1, 1}
// to {1, 3}, the first user set is {1, 4} and its first region {1, 4, 1}.
CTreeListNode& NodeAt(ui::Dialog& dialog, const Row& row) {
  CTreeListNode* node = &Find<DialogTree>(&dialog)->Root();
  for (const int position : row) node = node->GetChild(position);
  return *node;
}

// Gives the menu's entries joined by blanks, with "-" for a separator, or an empty string where
// the row offers no menu. The row is scrolled into view first, because the click needs a place on
// the screen.
std::string MenuOf(ui::Dialog& dialog, const Row& row) {
  DialogTree& tree = *Find<DialogTree>(&dialog);
  CTreeListNode& node = NodeAt(dialog, row);
  tree.EnsureVisible(&node);
  RightClick(tree, tree.Root().RowBand(node).Center());
  return Join(TakeContextMenu(), " ");
}

// The choice is queued before the right click in MenuOf, which is what brings the menu up.
void Command(ui::Dialog& dialog, const Row& row, const std::string& item) {
  ChooseFromNextMenu(item);
  MenuOf(dialog, row);
}

void Enter(ui::Dialog& editor, const std::string& code, const std::string& name) {
  Retype(editor.Item<ui::Edit>(RegionLabelDialog::kCodeEdit), code);
  Retype(editor.Item<ui::Edit>(RegionLabelDialog::kNameEdit), name);
}

// A command that opens an editor, which gets that code and name and those further numbers.
void Edit(ui::Dialog& dialog, const Row& row, const std::string& item, const std::string& code,
          const std::vector<int>& numbers = {}) {
  // Each set or region made here is named 誠, so tests tell them apart by code and find that name
  // in messages. The script has to be in place before Command opens the editor.
  OnNextDialog([=](ui::Dialog& editor) {
    Enter(editor, code, "誠"_gbk);
    if (!numbers.empty()) Add(editor, numbers);
    EXPECT_THAT(ClippedTexts(editor), ElementsAre());
    SavePicture(editor, dynamic_cast<CEditRegionDlg*>(&editor) ? "region_editor" : "region_set_editor");
    Click(editor.Item(ui::kIdOk));
  });
  Command(dialog, row, item);
}

void UseFile(ui::Dialog& dialog, int button, const std::filesystem::path& path) {
  AnswerNextFileDialog(path);
  Click(dialog.Item(button));
}

// A set "mine" with region "low" of 3 and 12 reads "mine(low3,12)". A region without numbers
// leaves its bare code, so "a(x1wy2)" holds x with 1, w with none and y with 2; a set without
// regions ends in "()".
std::string RedSets(const CLotteryBall& balls) {
  std::string text;
  for (const UserRegionSet& set : UserSetsOf(*balls.FindGroupByCode("red"))) {
    text += set.label.code + "(";
    for (const auto& region : set.regions) text += region.label.code + FormatNumberList(region.numbers);
    text += ")";
  }
  return text;
}

class UserRegions : public MainWindowTest {
 protected:
  // Runs the script in the open dialog and then clicks closeWith, so a script that ends by itself
  // with the dialog closed cannot use this. Capturing by reference relies on ChooseMenu returning
  // only after the dialog is done.
  void InSettings(int closeWith, const std::function<void(Settings&)>& script) {
    OnNextDialog([&](ui::Dialog& dialog) {
      script(dynamic_cast<Settings&>(dialog));
      Click(dialog.Item(closeWith));
    });
    ChooseMenu(texts::kMenuUserRegions);
  }
  // Writes the sets straight to the environment, so call it before Run or before building an
  // editor. They appear as a at {1, 4} and b at {1, 5}.
  void StoreTwoSets() {
    CLotteryBall balls;
    lottery_.Environment().BuildLotteryObjects(&balls);
    ReplaceUserSets(*balls.GetGroupAt(1), {{{"a", "A"}, {{{"x", "X"}, {1}}, {{"y", "Y"}, {2}}}},
                                           {{"b", "B"}, {{{"z", "Z"}, {3}}}}});
    ASSERT_TRUE(lottery_.Environment().ReplaceUserRegionSets(balls));
  }
  // What the session works with, as opposed to Edited(), the dialog's draft. Call it within Run.
  std::string Live() { return RedSets(Session().Lottery().balls); }
};

TEST_F(UserRegions, ASetSurvivesRestartExportAndImportAndCanBeUsed) {
  const auto file = lottery_.Root() / "mine.urd";
  Run([&] {
    InSettings(ui::kIdOk, [](Settings& dialog) {
      Edit(dialog, {1}, "添加号区集"_gbk, "mine");
      Edit(dialog, {1, 4}, "添加号区"_gbk, "low", {12, 3});
      // Neither this region nor the set "bare" below has any numbers, so 确定 drops both and Live
      // shows "mine(low3,12)" alone. The numbers went in as 12, 3 and come out sorted.
      Edit(dialog, {1, 4}, "添加号区"_gbk, "empty");
      Edit(dialog, {1}, "添加号区集"_gbk, "bare");
      EXPECT_EQ(MenuOf(dialog, {1, 4, 1, 1}), "");
      SavePicture(dialog, "user_regions");
    });
    EXPECT_EQ(Live(), "mine(low3,12)");
  });
  Run([&] {
    InSettings(ui::kIdOk, [&](Settings& dialog) {
      UseFile(dialog, Settings::kExportButton, file);
      // The export above comes first, while the set still exists. Once Live is empty, only the
      // import can bring the set back.
      Command(dialog, {1, 4}, "删除号区集"_gbk);
    });
    EXPECT_EQ(Live(), "");
    InSettings(ui::kIdOk, [&](Settings& dialog) {
      UseFile(dialog, Settings::kImportButton, file);
      EXPECT_THAT(SelectedRow(dialog), HasSubstr("mine"));
    });
  });
  Run([&] {
    EXPECT_EQ(Live(), "mine(low3,12)");
    const std::string_view filter = "3 in red.mine.low";
    CExpression expression;
    // The result is compared with the filter's whole length, so a parse that stops early fails
    // too.
    EXPECT_EQ(ParseFilterExpression(Session().Bridge().Language(), filter, &expression), filter.size());
    OnNextDialog([](ui::Dialog& viewer) {
      EXPECT_EQ(NodeAt(viewer, {1, 4}).GetItem()->GetText(), "号区集::誠 编码 = mine"_gbk);
    });
    CLotteryEncodingDlg(Session().Lottery().balls).DoModal(&Main());
  });
}

TEST_F(UserRegions, EachRowOffersWhatItAllows) {
  StoreTwoSets();
  // The last built-in set offers adding a set after it, the one before it offers nothing. First
  // and last entries can move one way only, and z, alone in its set, cannot move at all.
  const std::pair<Row, std::string> cases[] = {
      {{1}, "添加号区集"_gbk},
      {{1, 2}, ""},
      {{1, 3}, "添加号区集"_gbk},
      {{1, 3, 1}, ""},
      {{1, 4}, "添加号区 删除号区 - 添加号区集 删除号区集 修改号区集 - 下移"_gbk},
      {{1, 5}, "添加号区 删除号区 - 添加号区集 删除号区集 修改号区集 - 上移"_gbk},
      {{1, 4, 1}, "添加号区 删除号区 修改号区 - 下移"_gbk},
      {{1, 4, 2}, "添加号区 删除号区 修改号区 - 上移"_gbk},
      {{1, 5, 1}, "添加号区 删除号区 修改号区"_gbk},
  };
  Run([&] {
    InSettings(ui::kIdCancel, [&](Settings& dialog) {
      for (const auto& [row, menu] : cases) EXPECT_EQ(MenuOf(dialog, row), menu) << FormatNumberList(row);
      // Chosen on a set's row, this removes all of its regions, after which the menu no longer
      // offers it.
      Command(dialog, {1, 4}, "删除号区"_gbk);
      EXPECT_EQ(RedSets(dialog.Edited()), "a()b(z3)");
      EXPECT_EQ(MenuOf(dialog, {1, 4}), "添加号区 - 添加号区集 删除号区集 修改号区集 - 下移"_gbk);
    });
    EXPECT_EQ(Live(), "a(x1y2)b(z3)");
  });
}

TEST_F(UserRegions, CommandsKeepOrderSelectionAndOpenRows) {
  StoreTwoSets();
  Run([&] {
    InSettings(ui::kIdOk, [](Settings& dialog) {
      const auto selected = [&](const Row& row) {
        return Find<DialogTree>(&dialog)->Selected() == &NodeAt(dialog, row);
      };
      // This open row is followed through the steps below. From a(x1y2)b(z3), adding w after x
      // gives a(x1w9y2); x becomes v with 1 and 5 and moves below w; a becomes c and ends up after
      // b. The region is then {1, 5, 2} and must still be open.
      NodeAt(dialog, {1, 4, 1}).SetExpanded(true);
      Edit(dialog, {1, 4, 1}, "添加号区"_gbk, "w", {9});
      EXPECT_TRUE(selected({1, 4, 2}));
      Edit(dialog, {1, 4, 1}, "修改号区"_gbk, "v", {5});
      Command(dialog, {1, 4, 1}, "下移"_gbk);
      Edit(dialog, {1, 4}, "修改号区集"_gbk, "c");
      Command(dialog, {1, 5}, "上移"_gbk);
      EXPECT_TRUE(selected({1, 4}));
      EXPECT_FALSE(NodeAt(dialog, {1, 5, 1}).IsExpanded());
      EXPECT_TRUE(NodeAt(dialog, {1, 5, 2}).IsExpanded());
      // Removing the last region, y, moves the selection to the one before it.
      Command(dialog, {1, 5, 3}, "删除号区"_gbk);
      EXPECT_TRUE(selected({1, 5, 2}));
      Edit(dialog, {1, 3}, "添加号区集"_gbk, "d");
      EXPECT_EQ(RedSets(dialog.Edited()), "d()b(z3)c(w9v1,5)");
    });
    // Opening the dialog again and confirming without an edit must leave the stored sets as they
    // are.
    InSettings(ui::kIdOk, [](Settings&) {});
  });
  Run([&] { EXPECT_EQ(Live(), "b(z3)c(w9v1,5)"); });
}

// 确定 names what it cannot keep, a set without regions and a region without numbers, and lets the user go
// back to them.
TEST_F(UserRegions, OkSaysWhatItLeavesOut) {
  StoreTwoSets();
  Run([&] {
    InSettings(ui::kIdOk, [](Settings& dialog) {
      Edit(dialog, {1, 4, 1}, "添加号区"_gbk, "w");
      Edit(dialog, {1, 5}, "添加号区集"_gbk, "bare");
      // Yes to going back, so the click on 确定 leaves the dialog open with its draft whole.
      AnswerNextQuestion(true);
      Click(dialog.Item(ui::kIdOk));
      EXPECT_TRUE(dialog.IsVisible());
      EXPECT_THAT(TakeMessages(),
                  ElementsAre(AllOf(HasSubstr("号区集 誠"_gbk), HasSubstr("号区集 A - 号区 誠"_gbk),
                                    testing::Not(HasSubstr("号区集 B"_gbk)))));
      EXPECT_EQ(RedSets(dialog.Edited()), "a(x1wy2)b(z3)bare()");
    });
    // The closing click of InSettings raises the question again. No answer is queued this time,
    // and the dialog closes without the incomplete entries.
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("要返回修改吗"_gbk)));
    EXPECT_EQ(Live(), "a(x1y2)b(z3)");
  });
}

// Enter right after the dialog opens is 确定, as it is after an edit, which it keeps.
TEST_F(UserRegions, EnterMeansOk) {
  Run([&] {
    // Enter closes the dialog itself, so InSettings with its closing click does not fit here.
    OnNextDialog([](ui::Dialog& dialog) {
      ui::driver::Press(ui::Key::Enter);
      EXPECT_FALSE(dialog.IsVisible());
    });
    ChooseMenu(texts::kMenuUserRegions);
    OnNextDialog([](ui::Dialog& dialog) {
      Edit(dialog, {1, 3}, "添加号区集"_gbk, "d");
      Edit(dialog, {1, 4}, "添加号区"_gbk, "w", {9});
      ui::driver::Press(ui::Key::Enter);
      EXPECT_FALSE(dialog.IsVisible());
    });
    ChooseMenu(texts::kMenuUserRegions);
    EXPECT_EQ(Live(), "d(w9)");
  });
}

// The boxes before rows with children open and close them at one click, and a second quick click on a box
// closes it again.
TEST_F(UserRegions, TheBoxesOpenAndCloseRows) {
  Run([&] {
    OnNextDialog([](ui::Dialog& dialog) {
      DialogTree& tree = *Find<DialogTree>(&dialog);
      CTreeListNode& red = NodeAt(dialog, {1});
      CTreeListNode& set = NodeAt(dialog, {1, 1});
      // The middle of the row's box, worked out at each call because opening and closing rows
      // moves the others.
      const auto box = [&tree](CTreeListNode& node) {
        tree.EnsureVisible(&node);
        const ui::Rect band = tree.Root().RowBand(node);
        return ui::Point{band.left + node.GetItem()->GetIndent() + kTreeIndent / 2, band.Center().y};
      };
      ASSERT_TRUE(red.IsExpanded());
      const bool open = set.IsExpanded();
      Click(tree, box(set));
      EXPECT_NE(set.IsExpanded(), open);
      Click(tree, box(red));
      EXPECT_FALSE(red.IsExpanded());
      Click(tree, box(red));
      EXPECT_TRUE(red.IsExpanded());
      // Two toggles cancel out: a set that began closed was opened by the first click, and closes
      // and opens again here.
      DoubleClick(tree, box(set));
      EXPECT_NE(set.IsExpanded(), open);
      Click(tree, {box(set).x + 3 * kTreeIndent, box(set).y});  // On its text: only selected.
      EXPECT_NE(set.IsExpanded(), open);
      EXPECT_EQ(tree.Selected(), &set);
    });
    ChooseMenu(texts::kMenuUserRegions);
  });
}

TEST_F(UserRegions, TheEditorNamesTheFirstFault) {
  StoreTwoSets();
  // Each case expects the first fault only, so an empty code is told before an empty name. The
  // editor is opened on set a, whose own code does not count as taken; that lets the last two
  // cases reach the name check, with the focus going to the name.
  const struct {
    std::string code, name;
    int message;
  } cases[] = {{"", "", texts::kEmptyCode},
               {"1 A", "n", texts::kBadCodeCharacter},
               {"誠"_gbk, "n", texts::kBadCodeCharacter},
               {"1A", "n", texts::kCodeStartsWithDigit},
               {"parity", "n", texts::kCodeTaken},
               {"b", "n", texts::kCodeTaken},
               {"a", "", texts::kEmptyName},
               {"a", "n ", texts::kBlankInName}};
  OnNextDialog([&](ui::Dialog& editor) {
    for (const auto& [code, name, message] : cases) {
      editor.SetItemText(RegionLabelDialog::kCodeEdit, code);
      editor.SetItemText(RegionLabelDialog::kNameEdit, name);
      Click(editor.Item(ui::kIdOk));
      EXPECT_THAT(TakeMessages(), ElementsAre(CTextTable::GetText(message))) << code;
      EXPECT_TRUE(
          editor.Item(code == "a" ? RegionLabelDialog::kNameEdit : RegionLabelDialog::kCodeEdit).HasFocus());
    }
  });
  const CBallGroup& red = lottery_.Group("red");
  EXPECT_EQ(CEditRegionSetDlg(red, red.FindRegionSetByCode("a")).DoModal(), ui::kIdCancel);
}

TEST_F(UserRegions, FileFailuresAreReported) {
  const auto damaged = lottery_.Root() / "damaged.urd";
  ASSERT_TRUE(ReplaceFile(damaged, "<esxml lotterycode=\"ssq\"><ballgroup"));
  const auto large = lottery_.Root() / "large.urd";
  ASSERT_TRUE(ReplaceFile(large, R"(<esxml lotterycode="ssq"></esxml>)"));
  // Well-formed at its start, but grown with zero bytes to 50 MiB. With /dev/zero, which never
  // ends, it checks that an import is refused rather than read without limit.
  std::filesystem::resize_file(large, 50 << 20);
  Run([&] {
    InSettings(ui::kIdCancel, [&](Settings& dialog) {
      for (const std::filesystem::path& file : {damaged, large, std::filesystem::path("/dev/zero")})
        UseFile(dialog, Settings::kImportButton, file);
      UseFile(dialog, Settings::kExportButton, "/proc/regions.urd");
      const std::string bad = CTextTable::GetText(texts::kBadImportFile);
      EXPECT_THAT(TakeMessages(), ElementsAre(bad, bad, bad, "保存文件失败!"_gbk));
    });
  });
}

TEST_F(UserRegions, AFailedSaveIsReported) {
  Run([&] {
    const std::filesystem::path config = Session().Environment().GetConfigPath();
    InSettings(ui::kIdOk, [&](Settings& dialog) {
      Edit(dialog, {1}, "添加号区集"_gbk, "mine");
      Edit(dialog, {1, 4}, "添加号区"_gbk, "low", {3});
      // A folder in its place makes the configuration unwritable, also for root.
      std::filesystem::remove(config);
      // Done as the script's last act, so that the click on 确定 that follows meets the folder when
      // it saves. The inner folder keeps it from being empty, so a plain remove cannot clear it.
      std::filesystem::create_directories(config / "in-the-way");
    });
    EXPECT_THAT(TakeMessages(), ElementsAre(CTextTable::GetText(texts::kCheckConfiguration)));
    std::filesystem::remove_all(config);
  });
}

TEST_F(UserRegions, AreRefusedWhileAPickOrTallyRuns) {
  Run([&] {
    PickWork& work = Session().Work(PickPageKind::MultiPeriod);
    for (CTaskList* queue : {&work.tallyQueue, &work.pickQueue}) {
      queue->Stop();  // So that the task stays pending.
      queue->Post({});
      ChooseMenu(texts::kMenuUserRegions);
      // Emptied before the next pass, so that each refusal comes from one queue alone: first the
      // tally's message, then the pick's.
      queue->Clear();
    }
    EXPECT_THAT(TakeMessages(), ElementsAre(CTextTable::GetText(texts::kTallyPending),
                                            CTextTable::GetText(texts::kPickPending)));
  });
}

}  // namespace
}  // namespace zorvane::test
