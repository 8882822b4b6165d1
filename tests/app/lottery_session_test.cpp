#include "app/lottery_session.h"

#include <gmock/gmock.h>

#include <thread>

#include "database/sql_builders.h"
#include "support/test_database.h"

namespace zorvane::test {
namespace {

// The window hands the opening of a kind's database to a thread of its own, so that a large history does
// not hold it up: that part must need nothing of the UI thread, and the kind must come out as opened here.
TEST(LotterySessionTest, OpensTheDatabaseInTheStepItIsGiven) {
  TestLottery lottery;
  {
    TestDatabase database(lottery);
    ASSERT_TRUE(database->Execute(
        InsertStatement("ssq_history", {{"aid", "a"}, {"id", "2026001"}, {"red01", "1"}, {"blue01", "2"}})));
  }
  LotterySession session(lottery.Root());
  ASSERT_TRUE(session.Environment().LoadConfig() && session.Environment().ReadSettings());
  int steps = 0;
  const auto elsewhere = [&](const std::function<void()>& step) {
    ++steps;
    EXPECT_FALSE(session.IsOpen());
    std::thread(step).join();
  };
  ASSERT_EQ(session.Open("ssq", elsewhere), LotterySession::OpenResult::Opened);
  EXPECT_EQ(steps, 1);
  ASSERT_TRUE(session.IsOpen());
  EXPECT_EQ(
      session.GetDatabase().Query(BuildSelectSql(session.Table(table_key::kHistory))).value().rows.size(),
      1U);
}

}  // namespace
}  // namespace zorvane::test
