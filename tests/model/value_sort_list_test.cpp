/*
 * Checks that ranks ascend by signed value, with ties in order of adding: id 4 before id 3.
 */
#include "model/statistics/value_sort_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(ValueSortList, RanksBySignedValueAndThenByOrderOfAdding) {
  CValueSortList list;
  for (const auto& [id, value] : {std::pair{4, 1}, {1, -1}, {3, 1}, {2, 0}}) EXPECT_TRUE(list.Add(id, value));
  // A second value for an id is refused; -5 would have put id 3 first.
  EXPECT_FALSE(list.Add(3, -5));
  list.AssignRanks();

  std::vector<int> ranks;
  for (int id = 1; id <= 4; ++id) ranks.push_back(list.Find(id)->rank);
  EXPECT_THAT(ranks, testing::ElementsAre(1, 2, 4, 3));
  EXPECT_EQ(list.GetAt(4)->itemId, 3);
  EXPECT_FALSE(list.GetAt(0) || list.GetAt(5) || list.Find(9));
}

}  // namespace
}  // namespace zorvane
