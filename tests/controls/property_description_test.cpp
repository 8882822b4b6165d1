#include <gmock/gmock.h>

#include "controls/inspector/inspector_layout.h"
#include "controls/inspector/property_description.h"
#include "controls/inspector/property_view.h"
#include "platform/gbk.h"
#include "ui/icons.h"

namespace zorvane {
namespace {

using testing::ElementsAre;

PropertyFields Row(std::string id, std::string value = {}, int filter = 0) {
  return {.id = std::move(id), .value = std::move(value), .filter = filter};
}

std::vector<std::string> Titles(const PropertyNode& node) {
  std::vector<std::string> titles;
  for (const PropertyNode& child : node.children) titles.push_back(child.title);
  return titles;
}

TEST(PropertyDescription, KeepsIdsUniqueWithinAnObject) {
  PropertyDescription description;
  ASSERT_TRUE(description.AddObject("a", {}) && description.AddObject("b", {}));
  EXPECT_FALSE(description.AddObject("a", {}) || description.AddObject("", {}));
  EXPECT_FALSE(description.AddObject("c", {.filterMaxIndex = 1}));
  EXPECT_TRUE(description.AddPropertyClass("a", "one", std::nullopt, "", 7) &&
              description.AddPropertyClass("a", "two", "第二"_gbk, "", 1) &&
              description.AddPropertyClass("b", "one", std::nullopt, "", 1));
  EXPECT_EQ(description.GetVisible(PropertyPath::Class("a", "one")), 7);

  PropertyNode* added =
      description.AddProperty("a", "one", {.id = "p", .alias = 7, .visible = -2, .enabled = 1});
  ASSERT_TRUE(added);
  EXPECT_EQ(std::tie(added->alias, added->visible, added->enabled, added->title), std::tuple(1, 0, 1, "p"));
  EXPECT_FALSE(description.AddProperty("a", "two", Row("p")));
  EXPECT_TRUE(description.AddProperty("b", "one", Row("p")));
  EXPECT_TRUE(description.AddSubproperty("a", std::nullopt, "p", Row("s")));
  EXPECT_FALSE(description.AddSubproperty("a", "one", "p", Row("s")) ||
               description.AddSubproperty("a", "two", "p", Row("t")));

  // The class narrows the search; none searches the whole object; an empty one finds nothing.
  EXPECT_EQ(description.Find(PropertyPath::Property("a", std::nullopt, "p")), added);
  EXPECT_EQ(description.Find(PropertyPath::Property("a", "two", "p")), nullptr);
  EXPECT_EQ(description.Find(PropertyPath::Property("a", "", "p")), nullptr);
  EXPECT_TRUE(description.Find(PropertyPath::Subproperty("a", std::nullopt, std::nullopt, "s")));
  EXPECT_EQ(CountSubproperties(added, false), 1);

  EXPECT_FALSE(description.Remove(PropertyPath::Object("x")));
  EXPECT_FALSE(description.RemoveNode(added, PropertyLevel::Class));
  EXPECT_TRUE(description.Remove(PropertyPath::Class("a", "one")));
  EXPECT_EQ(description.Find(PropertyPath::Property("a", std::nullopt, "p")), nullptr);
}

TEST(PropertyDescription, KeepsACompositeValueInStepWithItsParts) {
  PropertyDescription description;
  description.AddObject("o", {});
  description.AddPropertyClass("o", "c", std::nullopt, "", 1);
  PropertyNode* property = description.AddProperty("o", "c", Row("p"));
  for (const char* id : {"x", "y", "z"}) description.AddSubproperty("o", "c", "p", Row(id));
  const auto parts = [property] {
    std::string joined;
    for (const PropertyNode& part : property->children) joined += "[" + part.value + "]";
    return joined;
  };

  property->value = "1,2,3";
  EXPECT_TRUE(SyncCompositeValue(*property, nullptr));
  EXPECT_EQ(parts(), "[1][2][3]");
  property->value = "1,2";
  EXPECT_FALSE(SyncCompositeValue(*property, nullptr));
  EXPECT_EQ(parts(), "[1][2][3]");
  PropertyNode& second = *std::next(property->children.begin());
  second.value = "x";
  int refreshed = 0;
  EXPECT_TRUE(SyncCompositeValue(second, [&refreshed](PropertyNode&) { ++refreshed; }));
  EXPECT_EQ(property->value, "1,x,3");
  EXPECT_EQ(refreshed, 2);

  PropertyNode* single = description.AddProperty("o", "c", Row("q"));
  description.AddSubproperty("o", "c", "q", Row("only", "old"));
  EXPECT_TRUE(SyncCompositeValue(*single, nullptr));
  EXPECT_EQ(single->children.front().value, "");
}

TEST(PropertyDescription, CutsFilterTipsAtTheirSemicolons) {
  PropertyDescription description;
  description.AddObject(
      "o", {.filterMaxIndex = 2, .filterImages = ui::ImageList{ui::Icon::Funnel}, .filterTips = "a;b;c"});
  const struct {
    int index;
    std::optional<std::string> tip;
  } cases[] = {{0, "a"}, {1, "b"}, {2, ""}, {-1, "a;b;c"}, {3, std::nullopt}};
  for (const auto& [index, tip] : cases) EXPECT_EQ(description.GetFilterTip("o", index), tip) << index;
  EXPECT_EQ(description.GetFilterTip("x", 0), std::nullopt);
}

TEST(PropertyView, ListsPropertiesByTitleWithoutClasses) {
  PropertyDescription description;
  description.AddObject("o", {});
  description.AddPropertyClass("o", "c", std::nullopt, "", 0);
  description.AddPropertyClass("o", "d", std::nullopt, "", 1);
  description.AddProperty("o", "c", {.id = "b1", .title = "B"});
  description.AddProperty("o", "d", {.id = "a", .title = "A"});
  description.AddProperty("o", "d", {.id = "b2", .title = "B"});
  description.AddSubproperty("o", "d", "b2", Row("s"));

  PropertyView view;
  view.Build(description.FindObject("o"), SortMode::Alphabetical);
  EXPECT_THAT(Titles(*view.Object()), ElementsAre("A", "B", "B"));
  EXPECT_EQ(std::next(view.Object()->children.begin())->id, "b1");
  EXPECT_EQ(view.Object()->children.back().children.size(), 1u);
  view.Build(description.FindObject("o"), SortMode::Category);
  EXPECT_THAT(Titles(*view.Object()), ElementsAre("c", "d"));
}

TEST(PropertyView, WalksTheRowsThatAreShown) {
  PropertyDescription description;
  description.AddObject("o", {});
  description.AddPropertyClass("o", "c", std::nullopt, "", 1);
  description.AddProperty("o", "c", Row("p"));
  description.AddSubproperty("o", "c", "p", Row("s"));
  description.AddProperty("o", "c", Row("other filter", "", 1));
  description.AddProperty("o", "c", Row("q"));
  PropertyView view;
  view.Build(description.FindObject("o"), SortMode::Category);
  PropertyNode* p = view.FindRow(PropertyLevel::Property, "p");
  PropertyNode* row = nullptr;
  ASSERT_TRUE(view.FindNextRow(p, RowWalk::Shown, 0, row));
  EXPECT_EQ(row->id, "s");
  p->expanding = 0;
  ASSERT_TRUE(view.FindNextRow(p, RowWalk::Shown, 0, row));
  EXPECT_EQ(row->id, "q");
  ASSERT_TRUE(view.FindPreviousRow(row, RowWalk::All, 0, row));
  EXPECT_EQ(row->id, "s");
  EXPECT_TRUE(view.FindPreviousRow(view.FindRow(PropertyLevel::Class, "c"), RowWalk::Shown, 0, row));
  EXPECT_EQ(row, nullptr);
  EXPECT_FALSE(view.FindNextRow(view.FindRow(PropertyLevel::Property, "q"), RowWalk::Shown, 0, row));
}

class InspectorLayoutTest : public testing::Test {
 protected:
  PropertyNode& Object(ObjectOptions options = {}) {
    description.AddObject("o", std::move(options));
    description.AddPropertyClass("o", "c", std::nullopt, "", 1);
    return *description.FindObject("o");
  }

  PropertyDescription description;
  InspectorLayout layout;
};

TEST_F(InspectorLayoutTest, ScrollsByWholeRows) {
  PropertyNode& object = Object();
  for (int i = 0; i < 9; ++i) description.AddProperty("o", "c", Row("p" + std::to_string(i)));
  description.AddProperty("o", "c", Row("filtered", "", 1));
  description.AddSubproperty("o", "c", "filtered", Row("under it"));
  // The frame is the grid and 2 more; ten rows need 171.
  layout.Arrange(&object, {200, 8 + 102 + 43}, false, 0, {});
  EXPECT_EQ(layout.contentHeight, 171);
  EXPECT_EQ(layout.grid.Height(), 100);
  EXPECT_EQ(layout.range, 85);
  EXPECT_EQ(layout.grid.Width(), 200 - 2 - 16);
  EXPECT_EQ(description.Find(PropertyPath::Property("o", "c", "filtered"))->cells.height, 0);
  EXPECT_EQ(description.Find(PropertyPath::Subproperty("o", "c", "filtered", "under it"))->cells.height, 0);
  EXPECT_TRUE(layout.ScrollPageDown());
  EXPECT_EQ(layout.position, 85);
  EXPECT_FALSE(layout.ScrollLineDown());
  EXPECT_TRUE(layout.ScrollRows(-2));
  EXPECT_EQ(layout.position, 51);
  // A row of the thumb stands for 100 * 17 / 171 pixels of the pointer.
  EXPECT_TRUE(layout.DragThumb(0, 10, 30));
  EXPECT_EQ(layout.position, 34);
}

TEST_F(InspectorLayoutTest, StacksTheListToolRowAndFrame) {
  const ui::ImageList images{ui::Icon::Funnel};
  const struct {
    bool list;
    bool sort;
    int filters;
    int frameTop;
    int firstFilter;
  } cases[] = {{false, false, 0, 8, -1},
               {false, true, 0, 32, -1},
               {true, false, 0, 30, -1},
               {true, true, 2, 54, 52},
               {false, false, 2, 32, 0}};
  for (const auto& [list, sort, filters, frameTop, firstFilter] : cases) {
    PropertyDescription fresh;
    fresh.AddObject("o", {.sortChangeable = sort, .filterMaxIndex = filters, .filterImages = images});
    layout.Arrange(fresh.FindObject("o"), {300, 300}, list, 0, {});
    EXPECT_EQ(layout.frame.top, frameTop) << list << sort << filters;
    ASSERT_EQ(layout.filters.size(), filters ? filters + 1u : 0u);
    if (filters) {
      EXPECT_EQ(layout.filters[0].left, firstFilter);
      EXPECT_EQ(layout.filters[2].left, firstFilter + 48);
    }
  }
  layout.Arrange(nullptr, {10, 300}, false, 0, {});
  EXPECT_EQ(std::pair(layout.titleWidth, layout.valueWidth), std::pair(16, 20));
}

TEST_F(InspectorLayoutTest, HitsOnlyInsideEnabledParts) {
  PropertyNode& object = Object();
  description.AddProperty("o", "c", {.id = "p", .enabled = 0});
  description.AddSubproperty("o", "c", "p", Row("s"));
  layout.Arrange(&object, {300, 300}, false, 0, {});
  PropertyNode& property = object.children.front().children.front();
  PropertyNode& sub = property.children.front();
  sub.typed = true;
  sub.popup = 1;
  const ui::Rect expander = property.cells.expander;
  const int divider = layout.titleWidth + 14;
  const struct {
    ui::Point point;
    GridHitKind kind;
    const PropertyNode* row;
  } cases[] = {
      {expander.Center(), GridHitKind::Expander, &property},
      {{expander.left, expander.Center().y}, GridHitKind::Row, &property},
      {{divider, property.cells.top + 5}, GridHitKind::Divider, nullptr},
      {{divider + 5, property.cells.top + 5}, GridHitKind::Divider, nullptr},
      {{divider + 6, property.cells.top + 5}, GridHitKind::Row, &property},
      // Its property is disabled, so the value cannot be typed.
      {sub.cells.valueText.Center(), GridHitKind::Row, &sub},
      {{5, sub.cells.top}, GridHitKind::None, nullptr},
  };
  for (const auto& [point, kind, row] : cases) {
    const GridHit hit = HitTestRows(&object, layout, point);
    EXPECT_EQ(hit.kind, kind) << point.x << "," << point.y;
    EXPECT_EQ(hit.row, row) << point.x << "," << point.y;
  }
  property.enabled = 1;
  EXPECT_EQ(HitTestRows(&object, layout, sub.cells.valueText.Center()).kind, GridHitKind::ValueText);
}

}  // namespace
}  // namespace zorvane
