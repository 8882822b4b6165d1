/*
 * Drives a property inspector pane with simulated mouse, keys and timers, and checks what it
 * draws, stores and reports. The fixture describes two objects, shows the second, and keeps a log
 * of reported changes. Two sets of nodes matter throughout: the description, read through the
 * pane's Find and Get calls, and the rows of the view, a copy that is made anew when the
 * description is changed by a call. Providers, made by the factories in the description, decide
 * which text a row accepts and whether it offers a popup. A user's edit runs from the row through
 * its provider into the description and then into the log, while a change made by a call skips the
 * log.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "controls/chooser/value_chooser.h"
#include "controls/inspector/property_manager.h"
#include "driver/driver.h"
#include "foundation/esxml.h"
#include "platform/gbk.h"
#include "support/recording_main_view.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using ui::Key;
using ui::Point;

// A value typed in place; with `digitsOnly`, anything else is refused and the user asked.
class TextProvider : public IPropertyProvider {
 public:
  explicit TextProvider(bool digitsOnly = false) : digitsOnly_(digitsOnly) {}

  void Destroy() override {}
  bool GetImageSize() const override { return digitsOnly_; }
  ui::Image GetValueIcon(std::string_view /*value*/) const override { return {}; }
  std::optional<ui::Color> GetValueColor(std::string_view /*value*/) const override {
    return ui::Rgb(0, 160, 0);
  }
  bool UsesDisplayText() const override { return false; }
  std::optional<std::string> DisplayTextOf(std::string_view /*value*/) const override { return std::nullopt; }
  bool AcceptsTypedText() const override { return true; }
  // Typed text without a popup gives a row an edit but no button, so Tab in the edit goes straight
  // on to the object list.
  int HasPopup() const override { return 0; }
  bool ShowPopup(ui::Window&, std::optional<ui::Rect>, Point, std::string_view, Callback) override {
    return false;
  }
  // For a digits-only provider "12" and the empty text are Valid, since all_of holds for an empty
  // range. "x" gives Correct without a question when `ask` is false. When it is true, the user's
  // OK gives Correct, which keeps the editor open, and Cancel gives Abandon.
  ValueCheck ValidateText(std::string& text, bool ask) override {
    // Comparing with the literals '0' and '9' also works for GBK bytes, which may be negative as
    // char and must not be passed to std::isdigit as they are.
    if (!digitsOnly_ || std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return ValueCheck::Valid;
    if (!ask) return ValueCheck::Correct;
    return ui::AskOkCancel(nullptr, "只能输入数字"_gbk) ? ValueCheck::Correct : ValueCheck::Abandon;
  }

 private:
  bool digitsOnly_;
};

// Returns a factory, not a provider: each call of the factory makes a fresh provider, and the flag
// is captured by value because the factory outlives this call.
ProviderFactory Typed(bool digitsOnly = false) {
  return [digitsOnly] { return std::make_unique<TextProvider>(digitsOnly); };
}

// Serves directly as a factory. The ids are the stored values and the Chinese texts are what a row
// displays. The order of the items counts: tests click box 1 for "green" and box 2 for "blue".
std::unique_ptr<IPropertyProvider> Colours() {
  auto chooser = std::make_unique<CSelectPropertyProviderData>();
  chooser->model.AddCatalog("0", "颜色"_gbk);
  chooser->model.AddItem("0", "red", "红色"_gbk);
  chooser->model.AddItem("0", "green", "绿色"_gbk);
  chooser->model.AddItem("0", "blue", "蓝色"_gbk);
  chooser->visibleRows = 3;
  return chooser;
}

// A choice of kinds that may also be typed, as a kind or as its display text.
std::unique_ptr<IPropertyProvider> Kinds() {
  class TypedChooser : public CSelectPropertyProviderData {
    bool AcceptsTypedText() const override { return true; }
    // Turns a display text into its stored value before the base class checks it, so "二类" becomes
    // "k2". Typing "k2" matches no display text and goes on unchanged. The caller sees the
    // rewritten text, because it is passed by reference.
    ValueCheck ValidateText(std::string& text, bool ask) override {
      // front() needs at least one catalog, which Kinds adds before it hands the chooser out.
      for (const ChooserItem& item : model.Catalogs().front().items) {
        if (item.display == text) text = item.value;
      }
      return CSelectPropertyProviderData::ValidateText(text, ask);
    }
  };
  auto chooser = std::make_unique<TypedChooser>();
  chooser->model.AddCatalog("0");
  chooser->model.AddItem("0", "k1", "一类"_gbk);
  chooser->model.AddItem("0", "k2", "二类"_gbk);
  return chooser;
}

// Pixels of a box in a window that are not the face colour.
int Marked(ui::Window& window, const ui::Rect& box) {
  // Right and bottom edges are excluded, and an empty box gives 0. Each comparison adds 0 or 1.
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += driver::PixelAt(window, {x, y}) != kInspectorFace;
  }
  return count;
}

// Logs each reported change as one string and can then run a callback, which lets a test act as an
// owner that answers changes.
class RecordingPane : public CViewPropertyManager {
 public:
  std::vector<std::string> changes;

 protected:
  // A null pointer marks a level that does not apply and is logged as "-": an edit of a property
  // gives "a/basic/name/-", one of a part gives "a/basic/size/w".
  void OnPropertyChanged(const std::string& object, const std::string* propertyClass,
                         const std::string* property, const std::string* subproperty) override {
    const auto id = [](const std::string* text) { return text ? *text : "-"; };
    changes.push_back(object + "/" + id(propertyClass) + "/" + id(property) + "/" + id(subproperty));
    // The entry is logged before the callback runs, and the check is needed because calling an
    // empty std::function throws.
    if (afterChange) afterChange();
  }

 public:
  // Runs inside the pane's own notification, so whatever it does to the pane happens while the
  // pane is still handling the user's input.
  std::function<void()> afterChange;
};

// Builds the pane afresh for each test. Ids, the order of the properties and their values are
// relied on by number and by name in the tests, so a change here has to be traced through them.
class Inspector : public testing::Test {
 protected:
  // Uses EXPECT for the creation, because the ASSERT macros return from the function and cannot be
  // used in a constructor.
  Inspector() {
    driver::HoldTimers();
    EXPECT_TRUE(pane.Create(&stage));
    pane.SetBounds(ui::Rect::At(10, 10, 320, 440));
    // Added first, so it is entry 0 of the object list and "a" is entry 1. Its default options
    // allow no change of sort mode or filter.
    pane.AddObject("ab", {});
    pane.AddPropertyClass("ab", "misc", "其他"_gbk, "", 1);
    pane.AddProperty("ab", "misc",
                     {.id = "note", .title = "备注"_gbk, .value = "无"_gbk, .factory = Typed()});
    pane.AddProperty("ab", "misc", {.id = "kind", .title = "类别"_gbk, .value = "k1", .factory = Kinds});

    // A highest filter index of 1 gives two filter buttons, 0 and 1, hence two images and two
    // tips. The tips are one text split at semicolons, so button 1 shows "高级".
    pane.AddObject("a", {.sortChangeable = true,
                         .filterMaxIndex = 1,
                         .filterImages = ui::ImageList{ui::Icon::Funnel, ui::Icon::Pin},
                         .filterTips = "常用;高级;"_gbk});
    pane.AddPropertyClass("a", "basic", "基本"_gbk, "基本的属性"_gbk, 1);
    pane.AddProperty("a", "basic",
                     {.id = "name",
                      .title = "名称"_gbk,
                      .description = "对象的名字"_gbk,
                      .value = "双色球"_gbk,
                      .factory = Typed()});
    pane.AddProperty("a", "basic",
                     {.id = "count", .title = "数量"_gbk, .value = "12", .factory = Typed(true)});
    pane.AddProperty("a", "basic", {.id = "color", .title = "颜色"_gbk, .value = "red", .factory = Colours});
    // A composite value without a provider of its own: its text is put together from the parts
    // below, 3 and 4, when a part is edited by the user.
    pane.AddProperty("a", "basic", {.id = "size", .title = "尺寸"_gbk, .value = "3,4"});
    pane.AddSubproperty("a", "basic", "size",
                        {.id = "w", .title = "宽"_gbk, .value = "3", .factory = Typed(true)});
    pane.AddSubproperty("a", "basic", "size",
                        {.id = "h", .title = "高"_gbk, .value = "4", .factory = Typed(true)});
    pane.AddPropertyClass("a", "more", "更多"_gbk, "", 1);
    // Belongs to filter 1, so with the default filter 0 its row exists in the view but has height
    // 0.
    pane.AddProperty(
        "a", "more",
        {.id = "advanced", .title = "高级项"_gbk, .value = "on", .filter = 1, .factory = Typed()});
    pane.AddProperty(
        "a", "more",
        {.id = "locked", .title = "锁定"_gbk, .value = "是"_gbk, .factory = Typed(), .enabled = 0});
    pane.SetActiveObject("a");
    driver::Settle();
  }

  // Finds a row of the view, including hidden ones, which have height 0. The id must exist, as the
  // result is dereferenced. Don't keep the reference over a call that changes the description,
  // since the rows are then replaced.
  PropertyNode& Row(PropertyLevel level, std::string_view id) {
    PropertyNode* row = pane.View().FindRow(level, id);
    EXPECT_TRUE(row) << id;
    return *row;
  }
  PropertyNode& Property(std::string_view id) { return Row(PropertyLevel::Property, id); }
  // The middle of a part of a row, in the grid's client area.
  Point At(const ui::Rect& content) const { return content.Center() - Point{0, pane.Layout().position}; }
  // Reads the description of "a", not the view, whichever object is active. A missing property
  // reads as an empty text.
  std::string Value(std::string_view property) {
    return pane.GetPropertyValue("a", std::nullopt, property).value_or(PropertyValue{}).value;
  }
  // A click on the title selects the row without opening its editor, and it ends an edit that is
  // open in another row.
  void ClickRow(std::string_view property) { driver::Click(grid, At(Property(property).cells.title)); }
  // Puts the selection into one string: class, property and subproperty id, then the current part.
  // Just the level that is selected has an id, so "|color||3" is the property "color" with its
  // button active. Part 1 is the row itself, 2 its text, 3 its button, and 0 means no current
  // part.
  std::string Selected() const {
    const SelectedItem item = pane.GetSelectedItem();
    return item.propertyClass + "|" + item.property + "|" + item.subproperty + "|" +
           std::to_string(static_cast<int>(pane.CurrentPart()));
  }

  // Members are destroyed in reverse order, so the pane goes before the stage it was created on.
  // The two references below it point into the pane and must stay declared after it.
  driver::Stage stage{{400, 480}};
  RecordingPane pane;
  CViewProperty& grid = pane.Grid();
  CPropertyObjectCombo& list = pane.ObjectList();
};

TEST_F(Inspector, ShowsTheObjectChosenInItsList) {
  EXPECT_EQ(list.Text(), "a");
  // Two objects and a last entry that stands for no object.
  EXPECT_EQ(list.Count(), 3);
  void* manager = nullptr;
  EXPECT_EQ(pane.QueryInterface(IPropertyManager::kIid, &manager), QueryResult::Found);
  // The cast is needed because the result is a void pointer: with several base classes, the
  // address of one interface can differ from that of the pane itself.
  EXPECT_EQ(manager, static_cast<IPropertyManager*>(&pane));
  EXPECT_EQ(pane.QueryInterface(IView::kIid, &manager), QueryResult::Found);
  driver::SavePicture(pane, "inspector");
  // The glyphs are drawn: the expander of a class and the icon of a filter button.
  EXPECT_GT(Marked(grid, Row(PropertyLevel::Class, "basic").cells.expander), 10);
  EXPECT_GT(Marked(pane, pane.Layout().filters[1].Inset(3)), 10);
  EXPECT_GT(Marked(pane, pane.Layout().sort[1].Inset(3)), 10);

  driver::Choose(list, 0);
  EXPECT_EQ(pane.GetActiveObject(), "ab");
  EXPECT_EQ(pane.View().Object()->id, "ab");
  driver::Choose(list, 2);
  EXPECT_EQ(pane.GetActiveObject(), "");
  EXPECT_EQ(pane.View().Object(), nullptr);
  pane.SetActiveObject("a");
  EXPECT_EQ(list.Text(), "a");
  pane.RemoveObjectNode(pane.FindObject("a"));
  EXPECT_EQ(pane.GetActiveObject(), "");
  // Without an active object there is no sort mode, which is reported as -1, not as the default 0.
  EXPECT_EQ(pane.GetSortMode(), -1);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(Inspector, SortsAndFiltersFromItsToolRow) {
  const InspectorLayout& layout = pane.Layout();
  driver::MoveMouse(pane, layout.filters[1].Center());
  EXPECT_EQ(driver::ToolTipAt(pane, layout.filters[1].Center()), "高级"_gbk);
  EXPECT_EQ(driver::ToolTipAt(pane, layout.sort[0].Center()), "按分类排序"_gbk);

  driver::Click(pane, layout.sort[1].Center());
  EXPECT_EQ(pane.GetSortMode(), 1);
  std::vector<std::string> titles;
  for (const PropertyNode& row : pane.View().Object()->children) titles.push_back(row.title);
  // Sorted by title, the properties stand directly below the object, without their classes: four
  // from "basic" and two from "more". "advanced" is counted although the filter hides it.
  EXPECT_EQ(titles.size(), 6u);
  // Strings compare byte by byte, so the expected order is that of the GBK codes.
  EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end()));
  driver::SavePicture(pane, "inspector_alphabetical");

  // Let go elsewhere, and nothing changes.
  driver::MouseDown(pane, layout.sort[0].Center());
  driver::MouseUp(pane, {200, 5});
  EXPECT_EQ(pane.GetSortMode(), 1);
  driver::Click(pane, layout.sort[0].Center());
  EXPECT_EQ(pane.GetSortMode(), 0);

  // A filter shows the properties whose number equals its index. Going from 0 to 1 brings
  // "advanced" in and takes "name" out, while a class keeps its row even when all of its
  // properties are filtered away.
  EXPECT_EQ(Property("advanced").cells.height, 0);
  driver::Click(pane, layout.filters[1].Center());
  EXPECT_EQ(pane.GetFilterIndex(), 1);
  EXPECT_EQ(Property("advanced").cells.height, kRowHeight);
  EXPECT_EQ(Property("name").cells.height, 0);
  EXPECT_EQ(Row(PropertyLevel::Class, "basic").cells.height, kRowHeight);
  // An index beyond the maximum is not an error: the call succeeds and the index stays at the
  // highest one, 1.
  EXPECT_TRUE(pane.SetFilterIndex(5));
  EXPECT_EQ(pane.GetFilterIndex(), 1);
  pane.SetActiveObject("ab");
  EXPECT_FALSE(pane.SetSortMode(1) || pane.SetFilterIndex(0));
  EXPECT_EQ(pane.GetSortMode(), 0);
}

TEST_F(Inspector, ExpandsAndMovesByMouseAndKeys) {
  driver::Click(grid, At(Row(PropertyLevel::Class, "basic").cells.expander));
  EXPECT_EQ(Selected(), "basic|||1");
  EXPECT_EQ(Property("name").cells.height, 0);
  // Rows start at 1, so with "basic" closed the next class is the second row, one pitch further
  // down.
  EXPECT_EQ(Row(PropertyLevel::Class, "more").cells.top, 1 + kRowPitch);
  driver::Press(Key::Right);
  EXPECT_EQ(Property("name").cells.height, kRowHeight);
  driver::Press(Key::Down);
  EXPECT_EQ(Selected(), "|name||1");
  driver::Press(Key::Down);
  // On a row with nothing to close, Left goes one row up, here from "count" to "name".
  driver::Press(Key::Left);
  EXPECT_EQ(Selected(), "|name||1");
  for (int i = 0; i < 3; ++i) driver::Press(Key::Down);
  EXPECT_EQ(Selected(), "|size||1");
  // Left on an open row closes it and keeps it selected. The closed parts are then skipped, so the
  // next Down lands on "more" instead of "w".
  driver::Press(Key::Left);
  EXPECT_EQ(Row(PropertyLevel::Subproperty, "w").cells.height, 0);
  driver::Press(Key::Down);
  EXPECT_EQ(Selected(), "more|||1");
  driver::Press(Key::Up);
  // The first Right opens "size", the second steps to its first part.
  driver::Press(Key::Right);
  driver::Press(Key::Right);
  EXPECT_EQ(Selected(), "||w|1");
  // The expander of a row that is not selected selects and toggles it at once.
  driver::Click(grid, At(Property("size").cells.expander));
  EXPECT_EQ(Selected(), "|size||1");
  // Opening and closing is also written to the description, not just to the view, so it lasts when
  // the rows are copied again.
  EXPECT_EQ(pane.FindProperty("a", std::nullopt, "size")->expanding, 0);
}

TEST_F(Inspector, TakesWhatIsTypedIntoTheDocumentAndTellsOfIt) {
  driver::Click(grid, At(Property("name").cells.valueText));
  EXPECT_EQ(Selected(), "|name||2");
  ASSERT_TRUE(driver::IsOnScreen(grid.edit));
  EXPECT_EQ(grid.edit.Text(), "双色球"_gbk);
  driver::SavePicture(pane, "inspector_editing");
  driver::Retype(grid.edit, "大乐透"_gbk);
  driver::Press(Key::Tab);
  EXPECT_EQ(Value("name"), "大乐透"_gbk);
  EXPECT_EQ(Property("name").display, "大乐透"_gbk);
  EXPECT_TRUE(list.HasFocus());

  // A part of a composite value.
  driver::Click(grid, At(Row(PropertyLevel::Subproperty, "w").cells.valueText));
  driver::Retype(grid.edit, "9");
  ClickRow("name");
  // Typing 9 for the first part rebuilds the parent's text from "3,4" to "9,4", in the description
  // and in the shown row alike.
  EXPECT_EQ(Value("size"), "9,4");
  EXPECT_EQ(Property("size").value, "9,4");
  EXPECT_EQ(Selected(), "|name||1");

  // A refused value keeps the editor and the selection until it is put right.
  driver::Click(grid, At(Property("count").cells.valueText));
  driver::Retype(grid.edit, "x");
  // The answer has to be queued first, because the question is asked and answered inside the
  // click.
  driver::AnswerNextQuestion(true);
  ClickRow("name");
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("只能输入数字"_gbk));
  EXPECT_EQ(Selected(), "|count||2");
  // A selection by a call is refused too while the edit holds "x", but it asks nothing: the next
  // TakeMessages finds just the one message that Tab causes.
  EXPECT_FALSE(pane.SelectItem("", "name", "", RowPart::Row));
  // Tab validates the text on its way out, and a refused text keeps the input in the edit.
  driver::AnswerNextQuestion(true);
  driver::Press(Key::Tab);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("只能输入数字"_gbk));
  EXPECT_EQ(Selected(), "|count||2");
  EXPECT_TRUE(grid.edit.HasFocus());
  driver::Retype(grid.edit, "15");
  // With a valid text the same call succeeds, and it takes over the typed value on the way.
  EXPECT_TRUE(pane.SelectItem("", "name", "", RowPart::Row));
  EXPECT_EQ(Value("count"), "15");

  // A disabled row is only selected, and looking at a value changes nothing.
  driver::Click(grid, At(Property("locked").cells.valueText));
  EXPECT_EQ(Selected(), "|locked||1");
  driver::Click(grid, At(Property("name").cells.valueText));
  ClickRow("count");
  // The refused "x", the disabled row and the editor that was opened and left unchanged have added
  // nothing. "count" is logged although a call ended its edit, because the value was typed.
  EXPECT_THAT(pane.changes, ElementsAre("a/basic/name/-", "a/basic/size/w", "a/basic/count/-"));
}

TEST_F(Inspector, ChoosesAValueFromTheRowsProvider) {
  ClickRow("color");
  // This reference stays good through the choices below, since a user's edit updates the row in
  // place.
  const PropertyNode& color = Property("color");
  EXPECT_EQ(color.display, "红色"_gbk);
  ASSERT_FALSE(color.cells.button.IsEmpty());
  // Let go away from the button: no popup.
  driver::MouseDown(grid, At(color.cells.button));
  driver::MoveMouse(grid, At(color.cells.title));
  driver::MouseUp(grid, At(color.cells.title));
  EXPECT_EQ(driver::Find<CSelectPropertyProviderData>(), nullptr);

  driver::Click(grid, At(color.cells.button));
  auto* chooser = driver::Find<CSelectPropertyProviderData>();
  ASSERT_TRUE(chooser);
  driver::SavePicture(*chooser, "inspector_chooser");
  driver::Click(*chooser, chooser->GetLayout().ItemBox(1).Center());
  // Only the popup window is gone. The object belongs to the row as its provider and is still
  // alive, so asking it is allowed.
  EXPECT_FALSE(chooser->Exists());
  EXPECT_EQ(Value("color"), "green");
  EXPECT_EQ(color.display, "绿色"_gbk);

  // By keys: Tab to the button, Enter, and a choice.
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_EQ(Selected(), "|color||1");
  driver::Press(Key::Tab);
  EXPECT_EQ(Selected(), "|color||3");
  driver::Press(Key::Enter);
  ASSERT_TRUE(driver::Find<CSelectPropertyProviderData>());
  // The popup starts at the current value: from "green" one Down reaches "blue".
  driver::Press(Key::Down);
  driver::Press(Key::Enter);
  EXPECT_EQ(Value("color"), "blue");
  // After a choice the row itself is the current part again, so Tab is needed to get back to the
  // button before Enter can open the popup.
  driver::Press(Key::Tab);
  driver::Press(Key::Enter);
  driver::Press(Key::Escape);
  EXPECT_EQ(Value("color"), "blue");
  EXPECT_THAT(pane.changes, ElementsAre("a/basic/color/-", "a/basic/color/-"));

  // A change of the description while the popup is open closes it, and nothing is chosen.
  driver::Press(Key::Tab);
  driver::Press(Key::Enter);
  ASSERT_TRUE(driver::Find<CSelectPropertyProviderData>());
  pane.SetPropertyValue("a", "basic", "color", {.value = "red"});
  EXPECT_EQ(driver::Find<CSelectPropertyProviderData>(), nullptr);
  // Looked up again, because the call has replaced the rows and `color` must no longer be used.
  EXPECT_EQ(Property("color").display, "红色"_gbk);
  EXPECT_EQ(pane.changes.size(), 2u);
}

TEST_F(Inspector, DragsTheDividerWithALineAndKeepsBothColumns) {
  // `layout` is a live reference that follows the pane, while `title` and `value` are copies of
  // the starting widths that the later positions are measured from.
  const InspectorLayout& layout = pane.Layout();
  const int title = layout.titleWidth;
  const int value = layout.valueWidth;
  const ui::Rect line{title + 14, 0, title + 19, grid.ClientRect().bottom};
  // The grip includes both of its ends.
  for (const int x : {title + 14, title + 19}) {
    driver::MoveMouse(grid, {x, 10});
    EXPECT_EQ(driver::CursorOf(grid), ui::Cursor::SizeWestEast) << x;
  }
  driver::MoveMouse(grid, {title + 20, 10});
  EXPECT_EQ(driver::CursorOf(grid), ui::Cursor::Arrow);

  driver::MouseDown(grid, {title + 16, 10});
  EXPECT_EQ(driver::TrackerOf(grid), line);
  // Pressed at title + 16 and moved to title + 56, the line shifts by 40. The columns themselves
  // change only when the button is let go.
  driver::MoveMouse(grid, {title + 56, 10});
  EXPECT_EQ(driver::TrackerOf(grid), line.Moved(40, 0));
  EXPECT_EQ(layout.titleWidth, title);
  driver::SavePicture(pane, "inspector_divider");
  // Beyond the last pixel of the value column the line stops.
  driver::MoveMouse(grid, {title + value + 100, 10});
  // The value column gives up all but its minimum width, so the line moves by value -
  // kMinValueWidth, however far the mouse goes.
  EXPECT_EQ(driver::TrackerOf(grid), line.Moved(value - kMinValueWidth, 0));
  // The shift is measured from the point of the press, so coming back from beyond the limit gives
  // 40 again and not a leftover of the overshoot.
  driver::MoveMouse(grid, {title + 56, 10});
  driver::MouseUp(grid, {title + 56, 10});
  EXPECT_EQ(driver::TrackerOf(grid), std::nullopt);
  EXPECT_EQ(layout.titleWidth, title + 40);
  EXPECT_EQ(layout.valueWidth, value - 40);
  EXPECT_EQ(Property("name").cells.value.left, title + 40 + kExpanderWidth + 1);

  // A box that takes the mouse away in the middle of a drag leaves the columns as they were.
  driver::MouseDown(grid, {title + 56, 10});
  driver::MoveMouse(grid, {title + 16, 10});
  // The box appears while the button is still down. It must end the drag and remove the line, so
  // that the later release finds nothing to apply.
  ui::ShowMessage(&pane, "中断"_gbk);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("中断"_gbk));
  EXPECT_EQ(driver::TrackerOf(grid), std::nullopt);
  driver::MouseUp(grid, {title + 16, 10});
  EXPECT_EQ(layout.titleWidth, title + 40);

  driver::Drag(grid, {title + 56, 10}, {0, 10});
  EXPECT_EQ(layout.titleWidth, kMinTitleWidth);
  // The two widths keep their sum: what the title loses down to its minimum, the value gains.
  EXPECT_EQ(layout.valueWidth, value + title - kMinTitleWidth);
  EXPECT_EQ(driver::CursorOf(grid), ui::Cursor::Arrow);
}

TEST_F(Inspector, ShowsTheValueButtonHotAndPressed) {
  ClickRow("color");
  const PropertyNode& color = Property("color");
  // A copy of the box in content coordinates. The pixel reads below use it as client coordinates,
  // which agree as long as the grid is not scrolled.
  const ui::Rect button = color.cells.button;
  ASSERT_FALSE(button.IsEmpty());
  // The glyph is drawn, and the raised edge is black at the bottom right.
  EXPECT_GT(Marked(grid, button.Inset(3)), 6);
  EXPECT_EQ(driver::PixelAt(grid, {button.right - 1, button.bottom - 1}), ui::kBlack);

  driver::MoveMouse(grid, At(button));
  EXPECT_EQ(color.buttonLook, ButtonLook::Hot);
  driver::SavePicture(pane, "inspector_button_hot");
  EXPECT_EQ(driver::PixelAt(grid, {button.right - 1, button.bottom - 1}), ui::kBlack);
  driver::MoveMouse(grid, At(color.cells.title));
  EXPECT_EQ(color.buttonLook, ButtonLook::Normal);

  driver::MouseDown(grid, At(button));
  EXPECT_EQ(color.buttonLook, ButtonLook::Pressed);
  driver::SavePicture(pane, "inspector_button_pressed");
  // Pressing swaps the black bottom right edge for a gray one. That tells pressed from hot, where
  // the corner stays black.
  EXPECT_EQ(driver::PixelAt(grid, {button.right - 1, button.bottom - 1}), ui::kGray);
  EXPECT_GT(Marked(grid, button.Inset(3)), 6);
  // Away from the button and back again before letting go: the chooser opens all the same.
  driver::MoveMouse(grid, At(color.cells.title));
  EXPECT_EQ(color.buttonLook, ButtonLook::Normal);
  EXPECT_EQ(driver::PixelAt(grid, {button.right - 1, button.bottom - 1}), ui::kBlack);
  driver::MoveMouse(grid, At(button));
  EXPECT_EQ(color.buttonLook, ButtonLook::Pressed);
  driver::MouseUp(grid, At(button));
  EXPECT_EQ(color.buttonLook, ButtonLook::Normal);
  ASSERT_TRUE(driver::Find<CSelectPropertyProviderData>());
  // Closed without a choice: the value stays and nobody is told.
  driver::Press(Key::Escape);
  EXPECT_EQ(driver::Find<CSelectPropertyProviderData>(), nullptr);
  EXPECT_EQ(Value("color"), "red");
  EXPECT_TRUE(pane.changes.empty());
  EXPECT_TRUE(grid.HasFocus());

  // A row whose property is disabled has no button and no typing, even in its parts.
  ASSERT_TRUE(pane.SetPropertyEnabled("a", "basic", "size", 0));
  driver::Click(grid, At(Row(PropertyLevel::Subproperty, "w").cells.valueText));
  EXPECT_EQ(Selected(), "||w|1");
  EXPECT_FALSE(driver::IsOnScreen(grid.edit));
}

TEST_F(Inspector, LeavesKeysThatHaveNoPartToTheirOwners) {
  ClickRow("color");
  // Enter opens the popup only when the button is the current part. On the row itself it does
  // nothing.
  driver::Press(Key::Enter);
  EXPECT_EQ(driver::Find<CSelectPropertyProviderData>(), nullptr);
  driver::Press(Key::Tab);
  EXPECT_EQ(Selected(), "|color||3");
  for (const Key key : {Key::Up, Key::Down, Key::Left, Key::Right}) driver::Press(key);
  EXPECT_EQ(Selected(), "|color||3");

  driver::Click(grid, At(Property("name").cells.valueText));
  EXPECT_EQ(driver::CursorOf(grid.edit), ui::Cursor::Text);
  driver::Retype(grid.edit, "乙"_gbk);
  // None of these keys ends the edit: "乙" stays in the editor and the description keeps the old
  // name until the row is left.
  for (const Key key : {Key::Enter, Key::Escape, Key::Up, Key::Down}) driver::Press(key);
  EXPECT_EQ(Selected(), "|name||2");
  EXPECT_EQ(grid.edit.Text(), "乙"_gbk);
  EXPECT_EQ(Value("name"), "双色球"_gbk);
  EXPECT_EQ(driver::Find<CSelectPropertyProviderData>(), nullptr);

  // A click into the value being typed puts the caret there.
  const ui::Rect text = grid.edit.Bounds();
  driver::Click(grid, {text.left + 1, text.Center().y});
  EXPECT_EQ(grid.edit.Selection(), (ui::Edit::Range{0, 0}));
  driver::Click(grid, {text.right - 2, text.Center().y});
  // A caret is an empty range counted in bytes: one GBK character of two bytes puts the end at {2,
  // 2}.
  EXPECT_EQ(grid.edit.Selection(), (ui::Edit::Range{grid.edit.Text().size(), grid.edit.Text().size()}));
  EXPECT_TRUE(pane.changes.empty());
  ClickRow("count");
  EXPECT_EQ(Value("name"), "乙"_gbk);
}

TEST_F(Inspector, ShowsTheSelectionAsStrongOnlyWhileTheGridHasTheFocus) {
  const ui::Rect header = Row(PropertyLevel::Class, "basic").cells.title;
  // Counts the black pixels along the top line of the class title, where the frame of a focused
  // selection is drawn. The count is 0 before the click.
  const auto blackInTopLine = [this, &header] {
    int count = 0;
    for (int x = header.left; x < header.right; ++x)
      count += driver::PixelAt(grid, {x, header.top}) == ui::kBlack;
    return count;
  };
  EXPECT_EQ(blackInTopLine(), 0);
  driver::Click(grid, At(header));
  EXPECT_EQ(Selected(), "basic|||1");
  EXPECT_GT(blackInTopLine(), 4);

  ClickRow("name");
  // One pixel inside the box, to read the fill and not an edge. Losing the focus changes the fill
  // to the face colour but leaves the selection as it is.
  const Point corner = Property("name").cells.title.TopLeft() + Point{1, 1};
  EXPECT_EQ(driver::PixelAt(grid, corner), kInspectorSelection);
  list.SetFocus();
  driver::Settle();
  EXPECT_EQ(driver::PixelAt(grid, corner), kInspectorFace);
  EXPECT_EQ(Selected(), "|name||1");

  // The button that has the input shows it with a dotted line inside its edge.
  ClickRow("color");
  driver::Press(Key::Tab);
  EXPECT_EQ(Selected(), "|color||3");
  const ui::Rect button = Property("color").cells.button;
  const auto blackInFocusLine = [this, &button] {
    int count = 0;
    for (int x = button.left + 3; x < button.right - 3; ++x)
      count += driver::PixelAt(grid, {x, button.top + 3}) == ui::kBlack;
    return count;
  };
  // Has to be taken before the focus moves. The same line is counted again without the focus and
  // the two are compared, so that other black pixels in it don't matter.
  const int focused = blackInFocusLine();
  list.SetFocus();
  driver::Settle();
  EXPECT_GT(focused, blackInFocusLine() + 2);
}

TEST_F(Inspector, ScrollsTheRowThatTheKeysReachIntoView) {
  pane.SetBounds(ui::Rect::At(10, 10, 320, 180));
  const InspectorLayout& layout = pane.Layout();
  ASSERT_GT(layout.range, 0);
  // True when the whole row lies between the scroll position and the position plus the grid's
  // height. Without a current row it is false.
  const auto shown = [&] {
    const PropertyNode* row = pane.CurrentRow();
    return row && row->cells.top >= layout.position &&
           row->cells.top + row->cells.height <= layout.position + layout.grid.Height();
  };
  driver::Click(grid, At(Row(PropertyLevel::Class, "basic").cells.title));
  // Eight steps from "basic": name, count, color, size, w, h, more, locked. "advanced" is hidden
  // by the filter and takes no step. Reaching the last row scrolls to the end of the range.
  for (int i = 0; i < 8; ++i) driver::Press(Key::Down);
  EXPECT_EQ(Selected(), "|locked||1");
  EXPECT_TRUE(shown());
  EXPECT_EQ(layout.position, layout.range);
  for (int i = 0; i < 8; ++i) driver::Press(Key::Up);
  EXPECT_EQ(Selected(), "basic|||1");
  EXPECT_EQ(layout.position, 0);
}

// Whichever of its windows takes the focus, the pane becomes the active view.
TEST_F(Inspector, BecomesTheActiveViewFromEachOfItsWindows) {
  test::RecordingMainView mainView;
  CEsXmlDocument host;
  // The main view is handed over as an attribute of the host document, which is where the pane
  // finds it.
  host.SetAttribute("imainview", mainView.Address());
  pane.SetHostDocument(&host);
  const IView* view = &pane;

  std::size_t seen = 0;
  // Checks that the window just entered has the focus and that the main view was told at least
  // once more since the last check, in each case with this pane.
  const auto entered = [&](ui::Window& window) {
    EXPECT_TRUE(window.HasFocus());
    EXPECT_GT(mainView.registered.size(), seen);
    EXPECT_THAT(mainView.registered, testing::Each(view));
    seen = mainView.registered.size();
  };
  ClickRow("name");
  entered(grid);
  driver::Press(Key::Tab);
  entered(grid.edit);
  driver::Press(Key::Tab);
  entered(list);
  // The pane is a fixture member and outlives this function's locals, so it must let go of the
  // document before `host` and `mainView` are destroyed.
  pane.SetHostDocument(nullptr);
}

// A grid made on its own, outside a pane, shows only its empty background and ignores the user.
TEST(PropertyGrid, WithoutAPaneShowsOnlyItsBackground) {
  driver::Stage stage{{200, 200}};
  CViewProperty grid;
  ASSERT_TRUE(grid.Create(&stage));
  grid.SetBounds(ui::Rect::At(0, 0, 120, 100));
  driver::Settle();
  EXPECT_EQ(driver::PixelAt(grid, {60, 50}), ui::Rgb(219, 216, 209));
  driver::RightClick(grid, {60, 50});
  driver::Click(grid, {60, 50});
  driver::Press(Key::Tab);
  EXPECT_FALSE(grid.HasFocus());
  EXPECT_FALSE(driver::IsOnScreen(grid.edit));
}

TEST_F(Inspector, TabWalksThePartsOfARowAndOnToTheList) {
  pane.SetActiveObject("ab");
  // The one property here with both an edit and a button, so Tab passes through parts 1, 2 and 3
  // before it leaves the grid.
  ClickRow("kind");
  EXPECT_EQ(Selected(), "|kind||1");
  driver::Press(Key::Tab);
  EXPECT_EQ(Selected(), "|kind||2");
  EXPECT_TRUE(grid.edit.HasFocus());
  EXPECT_EQ(grid.edit.Text(), "一类"_gbk);
  // The edit holds the display text, not the value "k1". Leaving it untouched is no change, so the
  // log at the end has a single entry.
  driver::Press(Key::Tab);
  EXPECT_EQ(Selected(), "|kind||3");
  driver::Press(Key::Tab);
  EXPECT_TRUE(list.HasFocus());
  driver::Press(Key::Tab, driver::kShift);
  EXPECT_TRUE(grid.HasFocus());

  // Typing a value that the provider knows shows its display text.
  driver::Press(Key::Tab);
  driver::Retype(grid.edit, "k2");
  driver::Press(Key::Tab);
  EXPECT_EQ(Selected(), "|kind||3");
  EXPECT_EQ(pane.GetPropertyValue("ab", "misc", "kind")->value, "k2");
  // The editor's starting text follows the stored value as its display text. Going back through
  // the edit with Shift+Tab therefore reports nothing new.
  EXPECT_EQ(grid.edit.startText, "二类"_gbk);
  driver::Press(Key::Tab, driver::kShift);
  EXPECT_EQ(Selected(), "|kind||2");
  driver::Press(Key::Tab, driver::kShift);
  EXPECT_EQ(Selected(), "|kind||1");
  EXPECT_TRUE(grid.HasFocus());
  driver::Press(Key::Tab, driver::kShift);
  EXPECT_TRUE(list.HasFocus());

  // Without the list, Shift+Tab in the pane goes to the grid.
  pane.ShowObjectList(false);
  EXPECT_FALSE(driver::IsOnScreen(list));
  pane.SetFocus();
  driver::Press(Key::Tab, driver::kShift);
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_THAT(pane.changes, ElementsAre("ab/misc/kind/-"));
}

// An owner may answer a change by changing the description, which copies the shown object anew.
TEST_F(Inspector, OutlivesAListenerThatChangesTheDescription) {
  // Counts the notifications. Each is written into "count", so its value shows how many came. The
  // write itself is not reported, or the listener would call itself without end.
  int answers = 0;
  pane.afterChange = [this, &answers] {
    pane.SetPropertyValue("a", "basic", "count", {.value = std::to_string(++answers)});
  };
  driver::Click(grid, At(Property("name").cells.valueText));
  driver::Retype(grid.edit, "甲"_gbk);
  // One click does two things: it first ends the edit of "name", whose listener replaces the rows,
  // and must then still find the expander of "size" and close it. The point is worked out before
  // either happens.
  driver::Click(grid, At(Property("size").cells.expander));
  EXPECT_EQ(Value("name"), "甲"_gbk);
  EXPECT_EQ(Property("count").display, "1");
  EXPECT_EQ(Row(PropertyLevel::Subproperty, "w").cells.height, 0);

  ClickRow("color");
  driver::Click(grid, At(Property("color").cells.button));
  auto* chooser = driver::Find<CSelectPropertyProviderData>();
  ASSERT_TRUE(chooser);
  // The listener's change replaces the providers as well, so `chooser` is not used after this
  // click.
  driver::Click(*chooser, chooser->GetLayout().ItemBox(2).Center());
  EXPECT_EQ(Value("color"), "blue");
  EXPECT_EQ(Property("color").display, "蓝色"_gbk);
  EXPECT_EQ(Value("count"), "2");
}

TEST_F(Inspector, ScrollsByItsOwnBarAndWheel) {
  pane.SetBounds(ui::Rect::At(10, 10, 320, 180));
  const InspectorLayout& layout = pane.Layout();
  ASSERT_GT(layout.range, 0);
  driver::MouseDown(pane, layout.downArrow.Center());
  EXPECT_EQ(layout.position, 17);
  // A held arrow scrolls once at the press, from 0 to 17, then waits: 25 ticks do nothing and the
  // 26th scrolls to 34.
  driver::FireTimer(pane, pane.kRepeatTimer, 25);
  EXPECT_EQ(layout.position, 17);
  driver::FireTimer(pane, pane.kRepeatTimer, 1);
  EXPECT_EQ(layout.position, 34);
  driver::MoveMouse(pane, {5, 5});
  // The button is still down, but off the arrow the ticks do not scroll.
  driver::FireTimer(pane, pane.kRepeatTimer, 7);
  EXPECT_EQ(layout.position, 34);
  driver::MouseUp(pane, {5, 5});
  driver::SavePicture(pane, "inspector_scrolled");
  // The track is plain yellow, and the arrows are raised boxes without a glyph.
  ASSERT_LT(layout.thumb.bottom, layout.downArrow.top);
  EXPECT_EQ(driver::PixelAt(pane, {layout.scrollBar.Center().x, layout.downArrow.top - 1}),
            ui::Rgb(255, 255, 0));
  for (const ui::Rect& arrow : {layout.upArrow, layout.downArrow}) {
    // Leaves out the raised edge, two pixels on each side. ASSERT stops at the first wrong pixel
    // instead of reporting every one.
    const ui::Rect inside = arrow.Inset(2);
    for (int y = inside.top; y < inside.bottom; ++y) {
      for (int x = inside.left; x < inside.right; ++x)
        ASSERT_EQ(driver::PixelAt(pane, {x, y}), kInspectorFace);
    }
  }
  // A positive turn scrolls up by one step, from 34 to 17.
  driver::TurnWheel(grid, {50, 20}, 120);
  EXPECT_EQ(layout.position, 17);

  // The divider between the columns, dragged far to the right.
  const Point divider{layout.titleWidth + 16, 10};
  driver::Drag(grid, divider, {290, 10});
  EXPECT_EQ(layout.valueWidth, kMinValueWidth);
}

TEST_F(Inspector, AnswersItsOperationsLevelByLevel) {
  // The options of an object, and nothing for one that is missing.
  EXPECT_TRUE(pane.GetSortChangeable("a"));
  // The sort mode, the highest filter index and the default filter. The first and last were not
  // given and are 0, as are all three for a missing object.
  EXPECT_EQ(std::tuple(pane.GetDefaultSort("a"), pane.GetFilterMaxIndex("a"), pane.GetDefaultFilter("a")),
            std::tuple(0, 1, 0));
  ASSERT_TRUE(pane.GetFilterImageList("a"));
  EXPECT_EQ(pane.GetFilterImageList("a")->Count(), 2);
  EXPECT_FALSE(pane.GetSortChangeable("x") || pane.GetDescriptionEnabled("x") ||
               pane.GetFilterImageList("x"));
  EXPECT_EQ(std::tuple(pane.GetDefaultSort("x"), pane.GetFilterMaxIndex("x"), pane.GetDefaultFilter("x")),
            std::tuple(0, 0, 0));
  // An index of -1 gives the whole text with its semicolons instead of a single tip.
  EXPECT_EQ(pane.GetFilterTip("a", -1), "常用;高级;"_gbk);

  // A class or a property narrows the search, none searches the object, and an empty one finds nothing.
  const PropertyNode* w = pane.FindSubproperty("a", std::nullopt, std::nullopt, "w");
  ASSERT_TRUE(w);
  EXPECT_EQ(pane.FindSubproperty("a", "basic", "size", "w"), w);
  EXPECT_EQ(pane.FindSubproperty("a", "basic", std::nullopt, "w"), w);
  EXPECT_EQ(pane.FindSubproperty("a", "more", std::nullopt, "w"), nullptr);
  EXPECT_EQ(pane.FindSubproperty("a", "", std::nullopt, "w"), nullptr);
  EXPECT_EQ(pane.FindSubproperty("a", std::nullopt, "", "w"), nullptr);
  EXPECT_EQ(pane.FindProperty("a", "more", "name"), nullptr);
  EXPECT_EQ(pane.FindPropertyClass("a", ""), nullptr);

  // Visibility is kept as given, and what is hidden takes no room.
  EXPECT_TRUE(pane.SetSubpropertyVisible("a", std::nullopt, "size", "h", 0));
  EXPECT_EQ(Row(PropertyLevel::Subproperty, "h").cells.height, 0);
  EXPECT_EQ(pane.GetSubpropertyVisible("a", std::nullopt, std::nullopt, "h"), 0);
  const PropertyNode* size = pane.FindProperty("a", std::nullopt, "size");
  // With true only visible parts count: "h" was hidden above, so 1 of 2.
  EXPECT_EQ(std::pair(pane.CountSubproperties(size, true), pane.CountSubproperties(size, false)),
            std::pair(1, 2));
  EXPECT_TRUE(pane.SetPropertyVisible("a", "basic", "name", 5));
  EXPECT_EQ(pane.GetPropertyVisible("a", "basic", "name"), 5);
  EXPECT_TRUE(pane.SetPropertyClassVisible("a", "more", 0));
  EXPECT_EQ(pane.GetPropertyClassVisible("a", "more"), 0);
  // Hiding the class hides its properties without changing their own flags.
  EXPECT_EQ(Property("locked").cells.height, 0);
  EXPECT_TRUE(pane.SetPropertyEnabled("a", std::nullopt, "size", 0));
  EXPECT_EQ(pane.GetPropertyEnabled("a", std::nullopt, "size"), 0);
  // The part itself was not disabled: a row is enabled only if its parent is too.
  EXPECT_FALSE(Row(PropertyLevel::Subproperty, "w").IsEnabled());
  // A disabled row can be selected by a call, but it has no text part to enter, so the current
  // part is 0.
  EXPECT_TRUE(pane.SelectItem("", "", "w", RowPart::Text));
  EXPECT_EQ(Selected(), "||w|0");
  EXPECT_EQ(pane.GetPropertyVisible("a", std::nullopt, "missing") + pane.GetPropertyEnabled("a", "", "size") +
                pane.GetPropertyClassVisible("a", "missing"),
            0);
  EXPECT_FALSE(pane.SetPropertyEnabled("a", "", "size", 1) || pane.SetPropertyClassVisible("x", "more", 1));

  // A caller's value goes into the description alone: the parts of a composite value keep theirs, and
  // without a provider the value itself is shown.
  EXPECT_TRUE(
      pane.SetPropertyValue("a", "basic", "size", {.value = "7,8", .display = "七乘八"_gbk, .alias = 5}));
  const std::optional<PropertyValue> value = pane.GetPropertyValue("a", "basic", "size");
  ASSERT_TRUE(value);
  // The alias is a flag: 5 goes in and 1 comes out. Visibility, by contrast, kept its 5.
  EXPECT_EQ(std::tie(value->value, value->display, value->alias), std::tuple("7,8", "七乘八"_gbk, 1));
  EXPECT_EQ(pane.GetSubpropertyValue("a", std::nullopt, "size", "w")->value, "3");
  // The display text passed in is stored but not shown, as a row takes its display text from a
  // provider.
  EXPECT_EQ(Property("size").display, "7,8");
  EXPECT_TRUE(pane.SetSubpropertyValue("a", std::nullopt, std::nullopt, "w", {.value = "9"}));
  EXPECT_EQ(Row(PropertyLevel::Subproperty, "w").value, "9");
  // Setting a part by a call does not rebuild the parent's text, unlike typing into it, which
  // turned "3,4" into "9,4" in the editing test.
  EXPECT_EQ(pane.GetPropertyValue("a", std::nullopt, "size")->value, "7,8");
  EXPECT_FALSE(pane.GetSubpropertyValue("a", std::nullopt, "name", "w"));

  // An empty title, like none, is the id.
  ASSERT_TRUE(pane.AddPropertyClass("a", "extra", "", "", 1));
  ASSERT_TRUE(pane.AddProperty("a", "extra", {.id = "plain", .title = ""}));
  EXPECT_EQ(Row(PropertyLevel::Class, "extra").title, "extra");
  EXPECT_EQ(Property("plain").title, "plain");

  // Each level removes only its own elements.
  EXPECT_FALSE(pane.RemovePropertyNode(pane.FindPropertyClass("a", "extra")));
  EXPECT_TRUE(pane.RemoveProperty("a", std::nullopt, "plain"));
  EXPECT_EQ(pane.View().FindRow(PropertyLevel::Property, "plain"), nullptr);
  EXPECT_FALSE(pane.RemoveProperty("a", std::nullopt, "plain"));
  EXPECT_TRUE(pane.RemoveSubproperty("a", "basic", "size", "h"));
  EXPECT_FALSE(pane.RemoveSubpropertyNode(size));
  EXPECT_TRUE(pane.RemoveSubpropertyNode(pane.FindSubproperty("a", std::nullopt, std::nullopt, "w")));
  // `size` was looked up before classes, properties and parts were added and removed around it:
  // nodes of the description keep their address until they are removed themselves.
  EXPECT_EQ(pane.CountSubproperties(size, false), 0);
  EXPECT_FALSE(pane.RemovePropertyClassNode(pane.FindObject("ab")));
  EXPECT_TRUE(pane.RemovePropertyClass("a", "extra"));
  EXPECT_FALSE(pane.RemoveObject("x"));
  EXPECT_TRUE(pane.SelectItem("", "name", "", RowPart::Row));
  EXPECT_TRUE(pane.RemoveObject("a"));
  EXPECT_EQ(pane.GetActiveObject(), "");
  EXPECT_EQ(Selected(), "|||0");
  EXPECT_EQ(std::pair(pane.GetSortMode(), pane.GetFilterIndex()), std::pair(-1, -1));
  // None of this was the user's doing.
  EXPECT_TRUE(pane.changes.empty());
}

// Tallies shared by the providers of a test. Providers hold a reference to it, so it must outlive
// the pane that owns them.
struct ProviderCounts {
  int made = 0;
  int closed = 0;
  int deleted = 0;
};

// Counts closing and deletion separately, since Destroy only closes a provider and its owner
// deletes it.
class CountedProvider : public TextProvider {
 public:
  explicit CountedProvider(ProviderCounts& counts) : counts_(counts) { ++counts_.made; }
  ~CountedProvider() override { ++counts_.deleted; }
  void Destroy() override { ++counts_.closed; }

 private:
  ProviderCounts& counts_;
};

TEST(InspectorProviders, AreClosedAtARebuildAndOnlyDeletedWithThePane) {
  driver::HoldTimers();
  driver::Stage stage{{300, 300}};
  ProviderCounts counts;
  const auto counted = [&counts] { return std::tuple(counts.made, counts.closed, counts.deleted); };
  {
    // The inner block ends the pane's life before the last check, while `counts` is still there
    // for the destructors.
    CViewPropertyManager pane;
    ASSERT_TRUE(pane.Create(&stage));
    pane.SetBounds(ui::Rect::At(0, 0, 300, 300));
    pane.AddObject("o", {});
    pane.AddPropertyClass("o", "c", std::nullopt, "", 1);
    for (const char* id : {"p", "q"}) {
      pane.AddProperty(
          "o", "c", {.id = id, .factory = [&counts] { return std::make_unique<CountedProvider>(counts); }});
    }
    pane.SetActiveObject("o");
    // Showing the object makes one provider for each of its two properties.
    EXPECT_EQ(counted(), std::tuple(2, 0, 0));
    // A layout without a change of the description keeps them, and so does choosing the shown object.
    pane.ShowObjectList(false);
    pane.SetActiveObject("o");
    EXPECT_EQ(counted(), std::tuple(2, 0, 0));
    pane.SetPropertyValue("o", "c", "p", {.value = "1"});
    // A change to "p" alone replaces both rows: two more providers are made, and the two old ones
    // are closed and deleted.
    EXPECT_EQ(counted(), std::tuple(4, 2, 2));
  }
  // The end of the pane deletes the remaining two without closing them, so the closed count stays
  // at 2.
  EXPECT_EQ(counted(), std::tuple(4, 2, 4));
}

}  // namespace
}  // namespace zorvane
