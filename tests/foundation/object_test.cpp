#include <gtest/gtest.h>

#include <set>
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
  EXPECT_EQ(Query<IEsObject>(first.get()), Query<IEsObject>(second.get()));

  void* out = &deaths;
  EXPECT_EQ(second->QueryInterface(Guid{}, &out), QueryResult::NoInterface);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(second->QueryInterface(IFirst::kIid, nullptr), QueryResult::NullOut);

  first = nullptr;
  EXPECT_EQ(deaths, 0);
  second = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(UniqueKey, KindsHaveTheirLengthsAndCountedOnesNeverRepeat) {
  for (const auto& [kind, length] : {std::pair{-1, 48u}, {0, 32u}, {1, 14u}, {2, 19u}, {3, 56u}, {4, 0u}}) {
    EXPECT_EQ(MakeUniqueKey(static_cast<UniqueKeyKind>(kind)).size(), length) << kind;
  }
  std::set<std::string> mine, theirs;
  const auto make = [](std::set<std::string>& keys) {
    for (int i = 0; i < 2000; ++i) keys.insert(MakeUniqueKey(UniqueKeyKind::CountedStamp));
  };
  std::thread other(make, std::ref(theirs));
  make(mine);
  other.join();
  mine.merge(theirs);
  EXPECT_EQ(mine.size(), 4000u);
}

TEST(Random, CoversItsRangeEvenly) {
  int counts[3] = {};
  for (int i = 0; i < 30000; ++i) {
    const std::uint32_t value = GuidRandom(2);
    ASSERT_LE(value, 2u);
    ++counts[value];
  }
  for (const int count : counts) EXPECT_NEAR(count, 10000, 700);
}

}  // namespace
}  // namespace zorvane
