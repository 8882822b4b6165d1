/*
 * Checks the containers that keep items sorted by id and by name. ItemKey turns an int into ten
 * digits of text, which lets number names be found among text names. CCoreItemSet holds a name
 * once and counts repeated adds, while COrderedCollection takes equal names and lets the caller
 * choose their order.
 */
#include "foundation/item_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace zorvane {
namespace {

template <class Name>
std::unique_ptr<CCoreItem> Item(int id, Name name) {
  return std::make_unique<CCoreItem>(id, name);
}

TEST(SortedStringMap, KeepsEachKeyOnceInUnsignedByteOrder) {
  SortedStringMap<int> map;
  // The values are the counts before each insertion, 0 to 3. Signed chars would wrongly put 0xB0
  // before a.
  for (const char* key : {"\xB0\xA1", "b", "a", "ab"}) map.SetAt(key, map.GetCount());
  EXPECT_EQ(map.SetAt("b", 9), 3);
  EXPECT_EQ(map.GetCount(), 4);
  // The key aa is absent, so the answer is the place it would take, counted from 1. Removing it
  // changes nothing.
  EXPECT_EQ(map.PositionOf("aa"), 2);
  map.RemoveKey("aa");
  map.RemoveKey("a");

  std::string found;
  for (const auto& [key, value] : map) found += std::to_string(value) + key;
  EXPECT_EQ(found, "3ab9b0\xB0\xA1");
  EXPECT_EQ(map.Lookup("a"), nullptr);
}

TEST(ItemKey, KeepsNumericOrderAsText) {
  // The key is the number plus 2^31, padded to ten digits, so that byte order equals numeric
  // order.
  EXPECT_EQ(ItemKey(INT_MIN), "0000000000");
  EXPECT_EQ(ItemKey(-1), "2147483647");
  EXPECT_EQ(ItemKeyNumber("4294967295"), INT_MAX);
  EXPECT_EQ(ItemKeyNumber("abc"), INT_MIN);
}

TEST(ItemSet, KeepsBothOrdersAndRefusesRepeats) {
  CCoreItemSet<CCoreItem> set;
  const CCoreItem* b = set.Add(Item(3, "b"));
  set.Add(Item(-5, "c"));
  set.Add(Item(0, "a"));
  EXPECT_FALSE(set.Add(Item(3, "b")));  // A taken id is refused before the name is counted.
  EXPECT_FALSE(set.Add(Item(4, "b")));
  EXPECT_FALSE(set.Add(Item(5, "")));
  EXPECT_EQ(b->GetUseCount(), 2);
  EXPECT_EQ(set.GetAt(1)->GetName(), "c");
  EXPECT_EQ(set.GetAtByName(1)->GetId(), 0);
  EXPECT_EQ(set.GetAt(4), nullptr);

  // Delete goes by the object, not by an equal id and name. It then removes b at once, although
  // its use count is 2.
  EXPECT_FALSE(set.Delete(Item(3, "b").get()));
  EXPECT_TRUE(set.Delete(b));
  EXPECT_EQ(set.FindByName("b"), nullptr);
  EXPECT_EQ(set.GetLastId(), 0);
}

TEST(ItemSet, FindsNumberNamesAmongTextNames) {
  CCoreItemSet<CCoreItem> set;
  for (const char* name : {"1", "2147483655", "2147483655x", "9999999999", "zebra"}) {
    set.Add(Item(set.GetLastId() + 1, name));
  }
  set.Add(Item(10, -2));
  // 7 + 2147483648 is 2147483655, the text name of item 2.
  EXPECT_EQ(set.FindByNumberName(7)->GetId(), 2);
  EXPECT_EQ(set.FindByName("2147483646")->GetNameNumber(), -2);
  EXPECT_EQ(set.FindByNumberName(8), nullptr);
}

TEST(OrderedCollection, PlacesEqualNamesAsAsked) {
  COrderedCollection<CCoreItem> items;
  items.InsertAt(Item(1, 7), kAfterEquals);
  items.InsertAt(Item(2, 7), kAfterEquals);
  items.InsertAt(Item(3, 7), kBeforeEquals);
  items.InsertAt(Item(4, 6));
  // An index outside the run of equal names is clamped: -1 gives the first and 9 the last.
  EXPECT_EQ(items.FindByNumberName(7, -1)->GetId(), 3);
  EXPECT_EQ(items.FindByNumberName(7, 9)->GetId(), 2);
  EXPECT_EQ(items.CountDistinctNames(), 2);
  items.Delete(items.FindById(1));
  EXPECT_EQ(items.GetAtByName(3)->GetId(), 2);

  std::set<int> placesSeen;
  for (int round = 0; round < 200; ++round) {
    // Items 3 and 2 still bear the name 7, so a third has three possible places. With even draws,
    // 200 rounds practically cannot miss one.
    const CCoreItem* item = items.InsertAt(Item(9, 7), 0, true, true);
    for (int index = 0; index < items.CountByNumberName(7); ++index) {
      if (items.FindByNumberName(7, index) == item) placesSeen.insert(index);
    }
    items.Delete(item);
  }
  EXPECT_EQ(placesSeen, (std::set{0, 1, 2}));
}

}  // namespace
}  // namespace zorvane
