/*
 * Tests reference counting and interface queries, unique keys, the stamp of the following second,
 * and random numbers. Counted keys share one counter, which starts again at 1 when the second
 * turns. These tests run against the real clock, so they wait for a new second or compare stamps
 * before they rely on a counter value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "foundation/random.h"
#include "foundation/unique_key.h"
#include "zorvane/es_object.h"

namespace zorvane {
namespace {

struct IFirst : IEsObject {
  static constexpr Guid kIid = MakeGuid("00000000-0000-0000-0000-000000000001");
};
struct ISecond : IEsObject {
  static constexpr Guid kIid = MakeGuid("00000000-0000-0000-0000-000000000002");
};

struct Both : EsObject<IFirst, ISecond> {
  explicit Both(int& deaths) : deaths(deaths) {}
  ~Both() override {
    // Taking and dropping a reference here brings the count down to zero a second time. That must
    // not delete the object again, or deaths would pass 1.
    const RefPtr<Both> heldWhileDying(this);
    ++deaths;
  }
  int& deaths;
};

TEST(EsObject, InterfacesShareOneCountAndTheLastReleaseDeletesOnce) {
  int deaths = 0;
  RefPtr<IFirst> first = MakeRef<Both>(deaths);
  RefPtr<ISecond> second = Query<ISecond>(first.get());
  ASSERT_TRUE(second);
  // Asked for IEsObject, both interfaces give the same pointer, so it can tell whether two
  // interfaces belong to one object.
  EXPECT_EQ(Query<IEsObject>(first.get()), Query<IEsObject>(second.get()));

  // The pointer starts out non-null to show that a failed query clears it.
  void* out = &deaths;
  EXPECT_EQ(second->QueryInterface(Guid{}, &out), QueryResult::NoInterface);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(second->QueryInterface(IFirst::kIid, nullptr), QueryResult::NullOut);

  first = nullptr;
  EXPECT_EQ(deaths, 0);
  second = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(EsObject, CountsFromZeroAndTheBareBaseAnswersOnlyItsOwnId) {
  auto* object = new CEsObject;
  // A plain new leaves the count at 0, so the first AddRef answers 1.
  EXPECT_EQ(object->AddRef(), 1u);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);

  EXPECT_EQ(object->QueryInterface(IEsObject::kIid, nullptr), QueryResult::NullOutOfBase);
  void* out = object;
  EXPECT_EQ(object->QueryInterface(IFirst::kIid, &out), QueryResult::NoInterface);
  EXPECT_EQ(out, nullptr);
  // A successful query adds a reference, while the failed one above added none. That is why two
  // releases follow, and the last one ends the object's life.
  EXPECT_EQ(object->QueryInterface(IEsObject::kIid, &out), QueryResult::Found);
  EXPECT_EQ(out, static_cast<IEsObject*>(object));
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(object->Release(), 0u);
}

TEST(UniqueKey, KindsHaveTheirLengthsAndCountedOnesNeverRepeat) {
  // The value 4 yields an empty key. The 19 characters of a counted stamp are 14 of time and 5 of
  // counter.
  for (const auto& [kind, length] : {std::pair{-1, 48u}, {0, 32u}, {1, 14u}, {2, 19u}, {3, 56u}, {4, 0u}}) {
    EXPECT_EQ(MakeUniqueKey(static_cast<UniqueKeyKind>(kind)).size(), length) << kind;
  }
  std::set<std::string> mine, theirs;
  const auto make = [](std::set<std::string>& keys) {
    for (int i = 0; i < 2000; ++i) keys.insert(MakeUniqueKey(UniqueKeyKind::CountedStamp));
  };
  std::thread other(make, std::ref(theirs));
  make(mine);
  // The other thread writes to theirs until it is joined, so merging has to wait.
  other.join();
  // Merging leaves behind keys that mine already holds, so a key made by both threads would bring
  // the size below 4000.
  mine.merge(theirs);
  EXPECT_EQ(mine.size(), 4000u);
}

// Spins until the clock's second turns, so that every key of one second is seen; on a fast machine that
// also reaches the cap of the five-digit counter.
TEST(UniqueKey, CountersRunOnWithinASecondForAllKindsAndStartAgainAtOne) {
  const auto stamp = [](const std::string& key) { return key.substr(0, 14); };
  const auto counter = [](const std::string& key) { return std::stoi(key.substr(14)); };
  std::string key = MakeUniqueKey(UniqueKeyKind::CountedStamp);
  const std::string second = stamp(key);
  for (;;) {
    const int previous = counter(key);
    key = MakeUniqueKey(UniqueKeyKind::CountedStamp);
    // The first key of the new second leaves the loop before the counter check; it is the one that
    // must count 1.
    if (stamp(key) != second) break;
    ASSERT_EQ(counter(key), std::min(previous + 1, 99999)) << key;
  }
  EXPECT_EQ(counter(key), 1) << key;

  const std::string ordered = MakeUniqueKey(UniqueKeyKind::OrderedGuid);
  const std::string hex = MakeUniqueKey(UniqueKeyKind::Hex);
  // The numbers 2 and 3 follow from the 1 above only while the second has not turned again.
  if (stamp(ordered) == stamp(key)) {
    EXPECT_EQ(ordered.substr(14, 10), "0000000002");
    EXPECT_EQ(hex.substr(8, 8), "00000003");
  }
  for (const char digit : MakeUniqueKey(UniqueKeyKind::Guid))
    EXPECT_TRUE(std::isxdigit(digit) && !std::islower(digit));
}

TEST(UniqueKey, TheNextStampIsTheNextSecondOfTheCalendar) {
  // A second of 60 carries over: 01:59:60 counts as 02:00:00, so the next stamp is 02:00:01. A
  // stamp of 13 characters or with a letter in it gives no result.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"20261229015958", "20261229015959"}, {"20261229015959", "20261229020000"},
      {"20261231235959", "20270101000000"}, {"20240228235959", "20240229000000"},
      {"20230228235959", "20230301000000"}, {"20261229015960", "20261229020001"},
      {"60261229015959", "60261229020000"}, {"2026122901595", std::nullopt},
      {"2026122901595x", std::nullopt}};
  for (const auto& [stamp, next] : cases) EXPECT_EQ(NextTimeStamp(stamp), next) << stamp;
}

TEST(Random, CoversItsRangeEvenly) {
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) {
    const std::uint32_t value = GuidRandom(2);
    // The bound 2 can itself be drawn. The assertion also keeps value inside counts.
    ASSERT_LE(value, 2u);
    ++counts[value];
  }
  // With even odds the standard deviation of a count is about 82, so 700 allows more than eight of
  // them.
  for (const int count : counts) EXPECT_NEAR(count, 10000, 700);
}

}  // namespace
}  // namespace zorvane
