#include "foundation/task_list.h"

#include <gtest/gtest.h>

#include "platform/event.h"

namespace zorvane {
namespace {

TEST(TaskList, RunsInOrderOnceStartedAndReleasesAfterEachTask) {
  std::string log;
  CTaskList queue;
  queue.Post({.work = [&](auto) { log += 'a'; }, .release = [&] { log += 'A'; }});
  queue.Post(
      {.work = [&](auto) { log += 'b'; }, .release = [&] { queue.Post({[&](auto) { log += 'c'; }}); }});
  EXPECT_FALSE(queue.Post({.release = [&] { log += '!'; }}, PostMode::OnlyIfIdle));
  EXPECT_EQ(queue.GetPendingCount(), 2);

  queue.Start();
  queue.WaitUntilIdle();
  EXPECT_EQ(log, "aAbc");
}

TEST(TaskList, StopCancelsTheRunningTaskAndKeepsTheWaitingOnes) {
  CEventHandle running, cancelled;
  int ran = 0, released = 0;
  const CTask counted{.work = [&](auto) { ++ran; }, .release = [&] { ++released; }};
  CTaskList queue;
  queue.Start();
  queue.Post({.work = [&](auto) { running.Set(), cancelled.Wait(); }, .cancel = [&] { cancelled.Set(); }});
  queue.Post(counted);
  running.Wait();

  queue.Stop();
  EXPECT_EQ(queue.GetPendingCount(), 1);
  queue.Start();
  queue.WaitUntilIdle();
  queue.Stop();
  queue.Post(counted);
  queue.Clear();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(released, 2);
}

// A task that slipped past the stop would wait for ever.
TEST(TaskList, StopNeverMissesATaskThatIsJustBeingTaken) {
  CTaskList queue;
  for (int round = 0; round < 500; ++round) {
    CEventHandle cancelled;
    queue.Start();
    queue.Post({.work = [&](auto) { cancelled.Wait(); }, .cancel = [&] { cancelled.Set(); }});
    if (round % 2) std::this_thread::yield();
    queue.Stop();
    queue.Clear();
    ASSERT_EQ(queue.GetPendingCount(), 0);
  }
}

}  // namespace
}  // namespace zorvane
