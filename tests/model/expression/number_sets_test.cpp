/*
 * Tests the number sets and call nodes that plug-ins reach through interfaces. The first tests
 * check each set against short worked lists; a long random run then compares the fast lookups with
 * plain searches over the listed numbers. The helpers read a set in ascending, statistic or
 * insertion order, with places counted from 1. The last tests cover the arguments of a call node
 * and who owns it.
 */
#include "model/expression/number_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/expression/expression.h"

namespace zorvane {
namespace {

using Numbers = std::vector<int>;

// From position 0 to one past the end, so the missing ends are checked too.
Numbers List(IBallSet& set, const auto& numberAt) {
  EXPECT_EQ(numberAt(0), kNoBall);
  EXPECT_EQ(numberAt(set.GetBallCount() + 1), kNoBall);
  Numbers numbers;
  for (int position = 1; position <= set.GetBallCount(); ++position) numbers.push_back(numberAt(position));
  return numbers;
}
Numbers Ascending(IBallSet& set) {
  return List(set, [&](int position) { return set.GetBall(position); });
}
Numbers Ranked(IStatisticBallSet& set, bool descending = false) {
  // The null last argument is part of the test: a caller may leave it out.
  return List(set, [&](int rank) { return set.GetBallWithStatisticOrder(rank, descending, nullptr); });
}
Numbers Added(IOrderRepeatableBallSet& set) {
  return List(set, [&](int order) { return set.GetBallAtOrder(order); });
}

TEST(NumberSets, EveryKindIsABallSetWithAnIdentity) {
  EXPECT_FALSE(CMMLEFactoryTable::CreateObject("MMLE_Other"));
  for (const std::string_view kind : {kBallsKind, kStatisticBallsKind, kOrderRepeatableBallsKind}) {
    SCOPED_TRACE(kind);
    const RefPtr<IBallSet> set = CMMLEFactoryTable::CreateObject(kind);
    for (const int number : {12, 3, 7}) EXPECT_TRUE(set->AddBall(number));
    // Holds for the repeatable kind too: AddBall refuses a number already present, and repeats go
    // through AddRepeatableBall instead.
    EXPECT_FALSE(set->AddBall(7));
    EXPECT_FALSE(set->AddBall(-1));
    EXPECT_EQ(Ascending(*set), (Numbers{3, 7, 12}));
    EXPECT_EQ(set->DelBall(7), 1);
    EXPECT_EQ(set->DelBall(7), 0);
    // Once 7 is gone the set is {3, 12}, so 12 is found at place 2. A result of 0 means absent.
    EXPECT_EQ(set->FindBall(12), 2);
    EXPECT_EQ(set->FindBall(7), 0);

    ReceivedText name, id, again, otherId;
    Query<IFilterObject>(set.get())->GetClassName(name.Out());
    set->GetObjectId(id.Out());
    // Identity belongs to the object, not to the interface it was asked through, so both ways must
    // give the same text. Adopt takes over the reference that GetObject returns.
    RefPtr<IFilterObject>::Adopt(set->GetObject())->GetObjectId(again.Out());
    // The second object is created while the first still lives, so the two ids must differ.
    CMMLEFactoryTable::CreateObject(kind)->GetObjectId(otherId.Out());
    EXPECT_EQ(name.View(), kind);
    EXPECT_EQ(id.View().size(), 48u);
    EXPECT_EQ(id.View(), again.View());
    EXPECT_NE(id.View(), otherId.View());
    EXPECT_EQ(bool(Query<IStatisticBallSet>(set.get())), kind == kStatisticBallsKind);
    EXPECT_EQ(bool(Query<IOrderRepeatableBallSet>(set.get())), kind == kOrderRepeatableBallsKind);
  }
}

TEST(NumberSets, EqualStatisticsRankInTheOrderGiven) {
  const auto set = MakeRef<CMMLEStatisticBalls>();
  set->AddBallStatistic(9, 10);
  set->AddBallStatistic(3, -2);
  set->AddBallStatistic(5, 10);
  // 9 and 5 both have the statistic 10 and keep the order in which they were added. Descending is
  // the exact reverse, ties included, so 5 then comes before 9.
  EXPECT_EQ(Ranked(*set), (Numbers{3, 9, 5}));
  EXPECT_EQ(Ranked(*set, true), (Numbers{5, 9, 3}));
  EXPECT_EQ(set->FindBallStatisticOrder(5, false), 3);
  EXPECT_EQ(set->FindBallStatisticOrder(5, true), 1);
  int statistic = 0;
  EXPECT_EQ(set->GetBallStatistic(1, &statistic), 3);
  EXPECT_EQ(statistic, -2);

  EXPECT_FALSE(set->ModBallStatistic(4, 1));
  EXPECT_TRUE(set->ModBallStatistic(3, 10));
  // All three now have 10. The changed number goes behind its equals: 3 is last, although it was
  // added before 5.
  EXPECT_EQ(Ranked(*set), (Numbers{9, 5, 3}));
  set->ClearBallStatistic();
  // With the statistics cleared, the ranking falls back to ascending numbers.
  EXPECT_EQ(Ranked(*set), (Numbers{3, 5, 9}));
}

TEST(NumberSets, ARepeatableSetKeepsBothOrders) {
  // The constructor keeps the second 9 but drops -1, which is no valid number.
  const auto set = MakeRef<CMMLEOrderRepeatableBalls>(Numbers{9, 2, -1, 9, 4});
  EXPECT_TRUE(set->AddRepeatableBall(2));
  EXPECT_EQ(Added(*set), (Numbers{9, 2, 9, 4, 2}));
  // Sorted, the numbers are 2, 2, 4, 9, 9, and the first 9 stands at place 4.
  EXPECT_EQ(set->FindBall(9), 4);
  // Takes away the 2 that was added first, leaving 9, 9, 4, 2. The third place is then the 4, and
  // after its removal a fourth no longer exists.
  EXPECT_TRUE(set->DelOneBall(2));
  EXPECT_TRUE(set->DelBallAtOrder(3));
  EXPECT_FALSE(set->DelBallAtOrder(4));
  EXPECT_EQ(Added(*set), (Numbers{9, 9, 2}));
  EXPECT_EQ(Ascending(*set), (Numbers{2, 9, 9}));
  // Unlike DelOneBall, this removes every copy and returns how many there were.
  EXPECT_EQ(set->DelBall(9), 2);
  EXPECT_EQ(Added(*set), (Numbers{2}));
}

// Small numbers are found by a mask, larger ones by a search; repeats must not upset either.
TEST(NumberSets, FindAndCountAgreeWithTheirNumbersThroughChanges) {
  // The fixed seed makes a failing sequence repeatable.
  std::mt19937 random(3);
  // Yields twelve values from 0 to 253 in steps of 23. So few values make repeats and successful
  // deletions frequent, while their spread reaches small and larger numbers alike.
  const auto anyNumber = [&random] { return static_cast<int>(random() % 12) * 23 % 260; };
  const auto repeatable = MakeRef<CMMLEOrderRepeatableBalls>();
  const auto plain = MakeRef<CMMLEBalls>();
  // Counts the members of the first set that the second contains, repeats included, so the
  // direction matters: {2, 2, 5} in {2} gives 2, the other way round 1.
  const auto countIn = [](IBallSet& set, IBallSet& other) {
    return Query<ISortedBalls>(&set)->Sorted().CountIn(Query<ISortedBalls>(&other)->Sorted());
  };
  for (int turn = 0; turn < 2000; ++turn) {
    const int number = anyNumber();
    switch (random() % 5) {
      case 0:
        repeatable->AddRepeatableBall(number);
        break;
      case 1:
        repeatable->DelOneBall(number);
        break;
      case 2:
        // Often points past the end of a short set, which must change nothing.
        repeatable->DelBallAtOrder(1 + static_cast<int>(random() % 4));
        break;
      case 3:
        plain->AddBall(number);
        break;
      // Deletes from either set, and from the repeatable one it takes all copies at once.
      default:
        (random() % 2 ? static_cast<IBallSet&>(*plain) : *repeatable).DelBall(number);
    }
    const Numbers numbers = Ascending(*repeatable);
    ASSERT_TRUE(std::ranges::is_sorted(numbers));
    const int probe = anyNumber();
    const auto first = std::ranges::find(numbers, probe);
    // For a repeated number the place of its first copy is expected.
    ASSERT_EQ(repeatable->FindBall(probe), first == numbers.end() ? 0 : first - numbers.begin() + 1) << probe;
    const auto inPlain = std::ranges::count_if(numbers, [&](int n) { return plain->FindBall(n) > 0; });
    ASSERT_EQ(countIn(*repeatable, *plain), inPlain);
    const Numbers plainNumbers = Ascending(*plain);
    const auto inRepeatable =
        std::ranges::count_if(plainNumbers, [&](int n) { return repeatable->FindBall(n) > 0; });
    ASSERT_EQ(countIn(*plain, *repeatable), inRepeatable);
    for (std::size_t place = 0; place < plainNumbers.size(); ++place) {
      ASSERT_EQ(plain->FindBall(plainNumbers[place]), static_cast<int>(place) + 1);
    }
  }
}

TEST(CallNode, APlugInFillsAndReadsItsArguments) {
  const RefPtr<IValueList> call = MakeCountedCallNode();
  const auto set = MakeRef<CMMLEBalls>();
  call->AddIntArgument(7);
  // Held while arguments are added and one is removed, then read again below: neither change may
  // move or destroy the first argument.
  IExpressionValue* first = call->GetArgument(1);
  call->AddBoolArgument(true);
  call->AddStringArgument("red");
  call->AddFloatArgument(1.5);
  call->AddObjectArgument(set.get());
  call->AddObjectArgument(nullptr);
  EXPECT_TRUE(call->RemoveArgumentAt(2));
  // Removing the bool leaves five arguments, so 6 lies just past the end, and "red" has moved up
  // to place 2.
  EXPECT_FALSE(call->RemoveArgumentAt(6));
  EXPECT_EQ(call->GetArgument(0), nullptr);

  EXPECT_EQ(ReadValue(*first).Int(), 7);
  EXPECT_EQ(ReadValue(*call->GetArgument(2)).String(), "red");
  EXPECT_EQ(ReadValue(*call->GetArgument(3)).Float(), 1.5);
  EXPECT_EQ(ReadValue(*call->GetArgument(4)).Object(), set.get());
  // A null object still takes up a place and keeps its type.
  EXPECT_EQ(ReadValue(*call->GetArgument(5)).Type(), FilterValueType::Object);
  EXPECT_EQ(Query<IExpressionToken>(call.get())->GetKind(), FilterTokenKind::Call);
}

TEST(CallNode, OnlyTheOneMadeForAPlugInCountsReferences) {
  // The parser's tokens and every expression belong to their owner: a plug-in's Release leaves them be.
  CExpression expression;
  expression.tokens.emplace_back(FilterTokenKind::Call);
  // The expression is a local variable and the token belongs to it, so a Release that deleted
  // either would corrupt memory. The second Release also shows that the count does not fall below
  // zero.
  IEsObject* const owned[] = {static_cast<IExpressionValue*>(&expression), expression.GetTokenAt(1)};
  for (IEsObject* object : owned) {
    EXPECT_EQ(object->AddRef(), 0u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(object->Release(), 0u);
  }

  // Detach hands over the one reference without releasing it, so AddRef makes two. After the last
  // Release the pointer must not be used.
  IValueList* counted = MakeCountedCallNode().Detach();
  EXPECT_EQ(counted->AddRef(), 2u);
  EXPECT_EQ(counted->Release(), 1u);
  EXPECT_EQ(counted->Release(), 0u);  // Gone; the sanitizers would see a leak otherwise.
}

}  // namespace
}  // namespace zorvane
