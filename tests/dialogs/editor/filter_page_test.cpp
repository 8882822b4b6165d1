/*
 * Drives the filter page, its expression keypads, the function browser and the source filter list
 * with simulated clicks and typing, and compares the code text that comes out. Most tests start
 * the rule editor on a given filter code, play a script on the page and check the code the editor
 * hands back. Dialogs nest: each Open takes the script to run inside the dialog that its button
 * brings up, so the innermost script ends before the outer one goes on. The parser and the range
 * sums are also called directly, without a window.
 */
#include "dialogs/filters/filter_page.h"

#include <climits>

#include "dialogs/choosers/operand_dialogs.h"
#include "dialogs/filters/filter_edits.h"
#include "dialogs/filters/keypad_dialogs.h"
#include "dialogs/filters/source_filter_list_dlg.h"
#include "dialogs/steps/pick_step_page.h"
#include "list_moves.h"
#include "rule_editor_fixture.h"

namespace zorvane {
namespace {

using namespace test::moves;
using testing::ElementsAre;
using Page = CFilterPage;
using Keypad = CFilterExpressionDlg;
using Browser = CFunctionBrowserDlg;
using SourceList = CSourceFilterListDlg;

// Also used on the keypads that the source filter list opens, so their expression field has to
// answer to the same control id.
ui::Edit& ExpressionOf(ui::Dialog& keypad) { return keypad.Item<ui::Edit>(Keypad::kExpressionEdit); }

// Texts of the top level alone, in the order of the tree; the functions beneath are left out.
std::vector<std::string> Categories(ui::Dialog& browser) {
  const auto& tree = browser.Item<ui::TreeView>(Browser::kTree);
  std::vector<std::string> texts;
  for (const ui::TreeItem node : tree.ChildrenOf(ui::TreeItem::None)) texts.push_back(tree.TextOf(node));
  return texts;
}

// Picks the first function of the first category and accepts it with its syntax as offered. The
// tree must hold at least one category with a function in it.
void TakeFirstFunction(ui::Dialog& browser) {
  auto& tree = browser.Item<ui::TreeView>(Browser::kTree);
  const ui::TreeItem category = tree.ChildrenOf(ui::TreeItem::None).at(0);
  Click(tree, tree.Reveal(category).Center());
  // A category is no function, so OK stays disabled while one is selected.
  EXPECT_EQ(Enabled(browser, {ui::kIdOk}), "0");
  Click(tree, tree.Reveal(tree.ChildrenOf(category).at(0)).Center());
  SavePicture(browser, "function_browser");
  Accept(browser);
}

class FilterPageTest : public test::RuleEditorFixture {
 protected:
  // Plays on the filter page with `code` as the starting column and returns the column afterwards.
  // The editor reports changed columns, so an empty report means that the code is still the one
  // passed in.
  std::string EditCode(const std::string& code, const std::function<void(Page&)>& play) {
    const test::Columns changed = Edit({{"filters", code}}, "filters", [&] { play(Shown<Page>()); });
    return changed.empty() ? code : changed.at("filters");
  }
  // For scripts that look at the keypad without accepting it: the page starts with no filters and
  // must end with none, so a script that added a filter would fail here.
  void InKeypad(const std::function<void(ui::Dialog&)>& play) {
    EXPECT_EQ(EditCode("", [&](Page& page) { Open(page, Page::kAddButton, play); }), "");
  }
};

TEST(FilterRanges, SumsStopAtTheLargestInt) {
  // Each item is a score and whether its error is tolerated. The least filter score counts the
  // items that are not tolerated, the greatest counts all of them.
  const CFilterItem items[] = {{INT_MAX, false}, {INT_MAX, true}, {1, true}};
  // Added up plainly, the three scores would come to twice INT_MAX plus 1 and overflow; the upper
  // end stops at INT_MAX instead. The tolerated ones, INT_MAX and 1, do the same below.
  EXPECT_EQ(ComputeFilterRanges(items).filterScore, (RequiredRange{INT_MAX, INT_MAX}));
  EXPECT_EQ(ComputeFilterRanges(items).toleratedScore, (RequiredRange{0, INT_MAX}));
}

// A wrong expression is told where it stops being one, in characters, and what was wanted there.
TEST_F(FilterPageTest, AWrongExpressionIsToldWhereAndWhy) {
  using enum ParseFault::Wanted;
  // Positions count from 0, and one equal to the length of the text means its end: "(1 < 2" has 6
  // characters and lacks its bracket at 6. An unknown function is reported at its name, after the
  // colon, hence 5 for NoSuch. "1 + 2" reads well but is a number and not a condition, so the
  // fault covers it from 0.
  const struct {
    std::string text;
    std::size_t position;
    ParseFault::Wanted wanted;
  } cases[] = {
      {"FunGetOneNumber(\"red\",1)+FunGetOneNumber(\"red\",2) >= 90", 0, Operand},
      {"", 0, Operand},
      {"1 < :NoSuch(1)", 5, KnownFunction},
      {"(1 < 2", 6, CloseParenthesis},
      {"1 < 2 3", 6, Operator},
      {"1 & 2", 2, Operator},
      {"\"abc", 4, CloseQuote},
      {"{1,2 < 3} in 1", 5, CloseSet},
      {"1 + 2", 0, FittingTypes},
      {std::string(kMaxExpressionDepth + 1, '(') + "TRUE", kMaxExpressionDepth + 1, ShallowerNesting},
  };
  for (const auto& [text, position, wanted] : cases) {
    ParseFault fault;
    EXPECT_FALSE(ReadFilterExpression(Context().Language(), text, &fault)) << text;
    EXPECT_EQ(fault.position, position) << text;
    EXPECT_EQ(fault.wanted, wanted) << text;
  }
  ParseFault fault;
  ASSERT_FALSE(ReadFilterExpression(Context().Language(), "1 < :NoSuch(1)", &fault));
  EXPECT_EQ(fault.name, "NoSuch");

  // A source filter is one function call and nothing else. This one has 31 characters: with " 8"
  // after it the fault lies at 31, directly behind the call; without the closing bracket it lies
  // at 30, the end; with a blank for the bracket it lies at 29, on the 7.
  const std::string source = ":FunNumberSourceAddOneNumber(7)";
  for (const auto& [text, position, wanted] :
       {std::tuple{std::string("{1,2,3,4,5,6,7,8}"), std::size_t{0}, Call},
        {source + " 8", source.size(), End},
        {":FunNumberSourceAddOneNumber(7", source.size() - 1, NextArgument},
        {":FunNumberSourceAddOneNumber 7", source.size() - 2, OpenArguments}}) {
    ParseFault sourceFault;
    EXPECT_FALSE(ReadSourceFilter(Context().Language(), FunctionListKind::RuleSource, text, &sourceFault))
        << text;
    EXPECT_EQ(sourceFault.position, position) << text;
    EXPECT_EQ(sourceFault.wanted, wanted) << text;
  }

  // The message counts characters from 1, while the text is GBK, where 红 takes two bytes. The & is
  // the 11th character although 12 bytes stand before it, so a byte count would give the wrong
  // place.
  const std::string wide = "\"红\" = \"红\" & 1"_gbk;
  ASSERT_FALSE(ReadFilterExpression(Context().Language(), wide, &fault));
  EXPECT_EQ(DescribeParseFault(fault, wide),
            "在第11个字符处(\"& 1\"):这里应是运算符(+ - * / % < <= > >= = != && || in)或表达式的结束。"_gbk);
  // The excerpt in the message is shortened: 16 characters of the rest are quoted, up to the
  // opening bracket, and then an ellipsis.
  const std::string missingColon = "FunGetOneNumber(\"red\",1) >= 9";
  ASSERT_FALSE(ReadFilterExpression(Context().Language(), missingColon, &fault));
  EXPECT_EQ(DescribeParseFault(fault, missingColon),
            "在第1个字符处(\"FunGetOneNumber(…\"):这里应是一个值:数字、号码区域、以冒号开头的函数调用"
            "(如 :FunGetOneNumber(\"red\",1))、括号、号码集合{…}、文本或 TRUE/FALSE/NULL。"_gbk);
  // A fault at the end has no text to quote, so the message names the end itself and gives the
  // place one past the last character, 4 for a text of 3.
  ASSERT_FALSE(ReadFilterExpression(Context().Language(), "1 <", &fault));
  EXPECT_EQ(DescribeParseFault(fault, "1 <"),
            "在第4个字符处(表达式的末尾):这里应是一个值:数字、号码区域、以冒号开头的函数调用"
            "(如 :FunGetOneNumber(\"red\",1))、括号、号码集合{…}、文本或 TRUE/FALSE/NULL。"_gbk);
}

TEST_F(FilterPageTest, AddsFiltersThroughTheKeypad) {
  const std::string code = EditCode("", [](Page& page) {
    Open(page, Page::kAddButton, [](ui::Dialog& keypad) {
      PressKeys(keypad, {"真"_gbk});
      Retype(keypad.Item<ui::Edit>(Keypad::kScoreEdit), "2");
      Click(keypad.Item(Keypad::kTolerantBox));
      Accept(keypad);
    });
    Open(page, Page::kAddButton, [](ui::Dialog& keypad) {
      // Four verdicts in turn: the empty text, then "1+" which lacks its second operand at
      // character 3, then "1" which is no condition, and at last "1<2". A refused 确定 must leave
      // the keypad open with its text, or the later keys would have nothing to act on.
      PressKeys(keypad, {"检查"_gbk, "1", "+", "确定"_gbk, "退格"_gbk, "确定"_gbk, "<", "2", "检查"_gbk});
      const std::string value =
          "这里应是一个值:数字、号码区域、以冒号开头的函数调用(如 :FunGetOneNumber(\"red\",1))、"
          "括号、号码集合{…}、文本或 TRUE/FALSE/NULL。"_gbk;
      EXPECT_THAT(TakeMessages(),
                  ElementsAre("过滤表达式错误!\n在第1个字符处(表达式的末尾):"_gbk + value,
                              "过滤表达式错误!\n在第3个字符处(表达式的末尾):"_gbk + value,
                              "过滤表达式错误!\n在第1个字符处(\"1\"):从这里开始的部分类型不相配"
                              "(如文本与数字相比,或过滤条件的结果不是真或假)。"_gbk,
                              "过滤表达式正确!"_gbk));
      Retype(keypad.Item<ui::Edit>(Keypad::kScoreEdit), "3");
      Look(keypad, "filter_keypad");
      Accept(keypad);
    });
    EXPECT_EQ(page.ItemText(Page::kScoreLabel), "要求过滤结果分值范围[2-5]:"_gbk);
    Look(page, "filter_page");
  });
  // The braces hold three ranges: filter score, number of tolerated errors, and their score. Each
  // item is then [score,tolerated]expression. Score 2 must be met and 3 may be missed, which gives
  // 2 to 5, 0 to 1 errors and 0 to 3 points.
  EXPECT_EQ(code, "{2,5;0,1;0,3}:[2,0]TRUE;[3,1]1<2");
}

TEST_F(FilterPageTest, TypedRangesLastUntilTheItemsChange) {
  const std::string code = EditCode("{2,5;0,1;0,3}:[2,0]TRUE;[3,1]1<2", [this](Page& page) {
    // The items alone give 2 to 5, so a 4 in the code can come from typing only.
    Retype(page.Item<ui::Edit>(Page::kScoreMaxEdit), "4");
    Press(ui::Key::Enter);
    EXPECT_EQ(CodeLine().Text(), "{2,4;0,1;0,3}:[2,0]TRUE;[3,1]1<2");
    ClickRow(page, {2});
    Open(page, Page::kModifyButton, [](ui::Dialog& keypad) {
      PressKeys(keypad, {"0"});
      Accept(keypad);
    });
    // Modifying an item computes the ranges afresh, so the typed 4 is gone and 5 is back.
    EXPECT_EQ(CodeLine().Text(), "{2,5;0,1;0,3}:[2,0]TRUE;[3,1]1<20");
    Click(page.Item(Page::kDeleteButton));
    EXPECT_EQ(CodeLine().Text(), "{2,2;0,0;0,0}:[2,0]TRUE");
    // No row is clicked in between: after a deletion the selection moves to the filter that is
    // left, and this click takes it.
    Click(page.Item(Page::kDeleteButton));
    EXPECT_EQ(Enabled(page, {Page::kModifyButton, Page::kDeleteButton}), "00");
    // No Enter follows, yet the 7 must reach the code when the editor ends. With no items left,
    // nothing recomputes it.
    Retype(page.Item<ui::Edit>(Page::kToleratedScoreMaxEdit), "7");
  });
  EXPECT_EQ(code, "{0,0;0,0;0,7}:");
}

TEST_F(FilterPageTest, PassingThroughARangeKeepsACodeWithAnError) {
  const std::string typed = "{1,9;0,0;0,0}:[1,0]TRUE;[x";
  const auto play = [&](Page& page) {
    Retype(CodeLine(), typed);
    // The 9 shows that the field was filled from the typed code, as the one readable item would
    // give 1. Entering and leaving the field without a change must not rewrite the code, which
    // would touch the broken item at its end.
    Click(page.Item(Page::kScoreMaxEdit));
    EXPECT_EQ(page.ItemText(Page::kScoreMaxEdit), "9");
  };
  EXPECT_EQ(EditCode("", play), typed);
}

TEST_F(FilterPageTest, AnItemThatCannotBeReadStaysUntilItIsMended) {
  const std::string code = EditCode("{1,9;0,0;0,0}:[1,0]TRUE;[x", [this](Page& page) {
    Open(page, Page::kAddButton, [](ui::Dialog& keypad) {
      PressKeys(keypad, {"真"_gbk});
      Accept(keypad);
    });
    EXPECT_THAT(CodeLine().Text(), testing::EndsWith(":[1,0]TRUE;[1,1]TRUE;[x"));
    // The item that cannot be read is a row like the others, third now that the new filter stands
    // before it.
    ClickRow(page, {3});
    Open(page, Page::kModifyButton, [](ui::Dialog& keypad) {
      // The keypad gets the raw text, bracket included, so that nothing the user typed is lost.
      EXPECT_EQ(ExpressionOf(keypad).Text(), "[x");
      Retype(ExpressionOf(keypad), "1<2");
      Accept(keypad);
    });
  });
  // The mended item has score 0 and no tolerance, the values an unreadable one carries, since the
  // keypad's other fields were left alone.
  EXPECT_THAT(code, testing::EndsWith(":[1,0]TRUE;[1,1]TRUE;[0,0]1<2"));
}

TEST_F(FilterPageTest, RangesThatCannotBeReadKeepTheItemsAfterThem) {
  const std::string code = EditCode("{1,9;0,0}:[1,0]TRUE", [this](Page& page) {
    // Two ranges stand where three are needed, so the whole code, braces included, becomes the
    // expression of a single unreadable item.
    EXPECT_EQ(SelectedRow(page), "容错:错误不可以接受    分值:  0    表达式[ {1,9;0,0}:[1,0]TRUE ]"_gbk);
    Open(page, Page::kAddButton, [](ui::Dialog& keypad) {
      PressKeys(keypad, {"假"_gbk});
      Accept(keypad);
    });
    // The new ranges count the added filter alone, because the unreadable item has score 0, and
    // the old text follows unchanged.
    EXPECT_EQ(CodeLine().Text(), "{0,1;0,1;0,1}:[1,1]FALSE;{1,9;0,0}:[1,0]TRUE");
  });
  EXPECT_EQ(code, "{0,1;0,1;0,1}:[1,1]FALSE;{1,9;0,0}:[1,0]TRUE");
}

// Whatever follows an item that cannot be read is read into it, so an added item goes before it.
TEST_F(FilterPageTest, AnAddedFilterComesBackAsAFilterOfItsOwn) {
  // The texts of the page's top rows. Children of a tree node are numbered from 1.
  const auto rows = [](Page& page) {
    const CTreeListNode& root = Find<DialogTree>(&page)->Root();
    std::vector<std::string> texts;
    for (int position = 1; position <= root.GetChildCount(); ++position)
      texts.push_back(root.GetChild(position)->GetItem()->GetText());
    return texts;
  };
  // Its [1,1] can be read and only the expression is broken, so its score of 1 still counts: both
  // items together give 0 to 2 further down.
  const std::string bad = "容错:错误可以接受    分值:  1    表达式[ 1> ]"_gbk;
  const std::string added = "容错:错误可以接受    分值:  1    表达式[ 2>1 ]"_gbk;
  const std::string code = EditCode("", [&](Page& page) {
    Retype(CodeLine(), "{0,0;0,0;0,0}:[1,1]1>");
    Press(ui::Key::Enter);
    EXPECT_THAT(rows(page), ElementsAre(bad));
    Open(page, Page::kAddButton, [](ui::Dialog& keypad) {
      Retype(ExpressionOf(keypad), "2>1");
      Accept(keypad);
    });
    EXPECT_THAT(rows(page), ElementsAre(added, bad));
  });
  EXPECT_EQ(code, "{0,2;0,2;0,2}:[1,1]2>1;[1,1]1>");
  // Read back from the code alone, there must again be two rows. In the other order the added
  // filter would be swallowed by the broken expression before it.
  EditCode(code, [&](Page& page) { EXPECT_THAT(rows(page), ElementsAre(added, bad)); });
}

TEST_F(FilterPageTest, BackspaceTakesWholeCharactersAndKeysReplaceTheSelection) {
  InKeypad([](ui::Dialog& keypad) {
    Type("12誠"_gbk);
    // Enter puts a line break into the text, so the first 退格 takes the break and the second takes
    // 誠, two bytes in GBK. Taking single bytes would leave half a character.
    Press(ui::Key::Enter);
    PressKeys(keypad, {"退格"_gbk, "退格"_gbk});
    EXPECT_EQ(ExpressionOf(keypad).Text(), "12");
    // The first key replaces the selected 1 by "!", and the caret must stay behind it, so that the
    // next operator lands before the 2.
    ExpressionOf(keypad).Select(0, 1);
    PressKeys(keypad, {"非"_gbk, "或者"_gbk});
    EXPECT_EQ(ExpressionOf(keypad).Text(), "! || 2");
  });
}

TEST_F(FilterPageTest, TheChoosersSpellOperandsAtTheCaret) {
  InKeypad([](ui::Dialog& keypad) {
    Open(keypad, Keypad::kFunctionButton, TakeFirstFunction);
    Open(keypad, Keypad::kGroupButton, [](ui::Dialog& chooser) {
      Choose(chooser.Item<ui::DropList>(CChooseGroupDlg::kGroupList), 1);
      Look(chooser, "group_chooser");
      Accept(chooser);
    });
    Open(keypad, Keypad::kRegionButton, [](ui::Dialog& chooser) {
      // Picked out of order, the numbers are written in ascending order, as {3,12,25}.
      Add(chooser, {25, 3, 12});
      Look(chooser, "region_chooser");
      Accept(chooser);
    });
    Open(keypad, Keypad::kRegionButton, [](ui::Dialog& chooser) {
      // A named region is written by its name, and numbers cannot be added to it by hand.
      Choose(chooser.Item<ui::DropList>(CChooseRegionDlg::kRegionSetList), 2);
      Choose(chooser.Item<ui::DropList>(CChooseRegionDlg::kRegionList), 1);
      EXPECT_EQ(Enabled(chooser, {TwoListPicker::kAddButton}), "0");
      Accept(chooser);
    });
    // Left without accepting, the chooser must add nothing to the expression.
    Open(keypad, Keypad::kRegionButton, [](ui::Dialog&) {});
    EXPECT_EQ(ExpressionOf(keypad).Text(),
              ":FunPickOneNumber(号码集合,位置)\"blue\"{3,12,25}red.size.big"_gbk);
  });
}

// Each function stands under the category of its class in the modes that list it, and one of a class that
// no category has is never shown.
TEST(FunctionBrowser, ListsAFunctionUnderItsClassAndReturnsItsSyntaxAsEdited) {
  FeatureCatalog features;
  const auto add = [&](FunctionListKind list, const char* code, int functionClass) {
    CFunctionEntry& entry = *features.Functions(list).AddOrReplace(code);
    entry.SetName("标题"_gbk);
    entry.functionClass = functionClass;
    entry.syntax = std::string(":") + code + "()";
    entry.description = code;
  };
  add(FunctionListKind::Filter, "Pick", 1);
  add(FunctionListKind::Filter, "Past", 2);
  // A function without a class belongs under no category, so it is missing from the expected lists
  // of all four modes.
  add(FunctionListKind::Filter, "Hidden", CFunctionEntry::kNoFunctionClass);
  add(FunctionListKind::SchemeSource, "Fix", 12);
  add(FunctionListKind::SchemeSource, "Kill", 23);
  const auto listed = [](ui::Dialog& browser) {
    const auto& tree = browser.Item<ui::TreeView>(Browser::kTree);
    std::vector<std::string> texts;
    for (const ui::TreeItem category : tree.ChildrenOf(ui::TreeItem::None)) {
      for (const ui::TreeItem function : tree.ChildrenOf(category)) {
        texts.push_back(tree.TextOf(category) + ">" + tree.TextOf(function));
      }
    }
    return texts;
  };
  // SourceArgument draws on the same Filter functions as Filter mode but leaves out Pick, whose
  // class 1 has no category there. RuleSource got no functions, so its tree is empty.
  const struct {
    Browser::Mode mode;
    std::vector<std::string> listed;
  } cases[] = {{Browser::Mode::Filter, {"选号相关>Pick - 标题"_gbk, "历史相关>Past - 标题"_gbk}},
               {Browser::Mode::SourceArgument, {"历史相关>Past - 标题"_gbk}},
               {Browser::Mode::SchemeSource,
                {"定码-历史相关>Fix - 标题"_gbk, "杀号-选号以及历史相关>Kill - 标题"_gbk}},
               {Browser::Mode::RuleSource, {}}};
  for (const auto& [mode, texts] : cases) {
    Browser browser(features, mode);
    OnNextDialog([&](ui::Dialog& shown) {
      EXPECT_EQ(listed(shown), texts);
      Accept(shown);
    });
    EXPECT_EQ(browser.DoModal(), ui::kIdOk);
    // Accepted with no function selected, the browser returns an empty text.
    EXPECT_EQ(browser.Result(), "");
  }

  Browser browser(features, Browser::Mode::Filter);
  OnNextDialog([](ui::Dialog& shown) {
    auto& tree = shown.Item<ui::TreeView>(Browser::kTree);
    const ui::TreeItem category = tree.ChildrenOf(ui::TreeItem::None).at(1);
    Click(tree, tree.Reveal(tree.ChildrenOf(category).at(0)).Center());
    EXPECT_EQ(shown.ItemText(Browser::kDescriptionEdit), "Past");
    // The catalogue's syntax is ":Past()"; the result must be the text of the edit field.
    Retype(shown.Item<ui::Edit>(Browser::kSyntaxEdit), ":Past(1)");
    Accept(shown);
  });
  EXPECT_EQ(browser.DoModal(), ui::kIdOk);
  EXPECT_EQ(browser.Result(), ":Past(1)");
}

TEST_F(FilterPageTest, TheSourceKeypadOffersAndChecksItsOwnFunctions) {
  // With the rule functions gone, whatever the keypad offers or recognises must come from the
  // scheme kind it was created with.
  lottery_.Features().Functions(FunctionListKind::RuleSource).Clear();
  CSourceFilterExpressionDlg dialog(Context().Language(), FunctionListKind::SchemeSource, "TRUE");
  OnNextDialog([](ui::Dialog& keypad) {
    // TRUE would do as a filter but is no function call, so OK is refused and the keypad stays
    // open for the steps below.
    Accept(keypad);
    EXPECT_THAT(TakeMessages(), ElementsAre("号源过滤表达式错误!\n在第1个字符处(\"TRUE\"):"
                                            "这里应是以冒号开头的函数调用,如 :函数名(参数)。"_gbk));
    Open(keypad, Keypad::kFunctionButton, [](ui::Dialog& browser) {
      EXPECT_THAT(Categories(browser), ElementsAre("常用"_gbk, "历史相关"_gbk));
    });
    Open(keypad, CSourceFilterExpressionDlg::kSourceFunctionButton, [](ui::Dialog& browser) {
      EXPECT_THAT(Categories(browser),
                  ElementsAre("定码-常用"_gbk, "定码-历史相关"_gbk, "杀号-常用"_gbk, "杀号-历史相关"_gbk));
      // The chosen function takes the place of TRUE, which no longer appears in the result.
      TakeFirstFunction(browser);
    });
    Look(keypad, "source_keypad");
    // The three backspaces take the closing bracket and the parameter's placeholder, leaving the
    // text ready for the 7 and a new bracket.
    PressKeys(keypad, {"退格"_gbk, "退格"_gbk, "退格"_gbk, "7", ")", "确定"_gbk});
  });
  ASSERT_EQ(dialog.DoModal(), ui::kIdOk);
  EXPECT_EQ(dialog.Result().text, ":FunNumberSourceAddOneNumber(7)");
}

TEST_F(FilterPageTest, SourceFiltersReachTheStepInTheirOrderAndOnlyOnOk) {
  const auto kill = [](int number) {
    return ":FunNumberSourceKillOneNumber(" + std::to_string(number) + ")";
  };
  const auto enter = [&](ui::Dialog& list, int button, int number) {
    Open(list, button, [&](ui::Dialog& keypad) {
      Retype(ExpressionOf(keypad), kill(number));
      Accept(keypad);
    });
  };
  // One digit each for delete, up and down, 1 when enabled. "110" thus means that the last of
  // several rows is selected, "101" the first.
  const auto buttons = [](ui::Dialog& list) {
    return Enabled(list, {SourceList::kDeleteButton, SourceList::kUpButton, SourceList::kDownButton});
  };
  const test::Columns changed = Edit({{"red01", "?0"}}, "red01", [&] {
    Visit(Node({7, 1, 1, 1}));
    Open(Shown<CPickStepPage>(), CPickStepPage::kSourceFilterButton, [&](ui::Dialog& list) {
      EXPECT_EQ(buttons(list), "000");
      // The list goes 1,2,3; then 4 is added behind the selected 1, giving 1,4,2,3; down makes it
      // 1,2,4,3; the modification 1,2,5,3; and deleting the first row leaves 2,5,3. Each step
      // relies on the selection following the row just added or moved.
      for (const int number : {1, 2, 3}) enter(list, SourceList::kAddButton, number);
      EXPECT_EQ(buttons(list), "110");
      ClickRow(list, {1});
      enter(list, SourceList::kAddButton, 4);
      Click(list.Item(SourceList::kDownButton));
      enter(list, SourceList::kModifyButton, 5);
      Look(list, "source_filters");
      ClickRow(list, {1});
      Click(list.Item(SourceList::kDeleteButton));
      EXPECT_EQ(buttons(list), "101");
      Accept(list);
    });
    // The keypad is accepted but the list is not, so the 9 must not reach the step.
    Open(Shown<CPickStepPage>(), CPickStepPage::kSourceFilterButton,
         [&](ui::Dialog& list) { enter(list, SourceList::kAddButton, 9); });
  });
  // The pattern allows no further opening bracket, so a leftover 1, 4 or 9 would fail it as surely
  // as a wrong order.
  EXPECT_THAT(changed.at("red01"), testing::ContainsRegex(R"(^[^(]*\(2\)[^(]*\(5\)[^(]*\(3\)[^(]*$)"));
}

}  // namespace
}  // namespace zorvane
