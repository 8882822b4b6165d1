#include "app/single_instance.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>

#include "app/main_dialog.h"
#include "app/running_copy.h"
#include "driver/driver.h"
#include "platform/files.h"
#include "support/failure_log.h"
#include "support/paths.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
namespace driver = ui::driver;
using namespace std::chrono_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Short, so that a start that waits on a silent copy asks its user soon.
constexpr StartPatience kQuickPatience{.answer = 200ms, .hung = 300ms};
// Long beside anything the guard should take, for a result that should come.
constexpr auto kGenerously = 20s;

std::future<bool> StartOn(
    const fs::path& root, std::function<bool()> keepWaiting = [] { return false; },
    StartPatience patience = kQuickPatience) {
  return std::async(std::launch::async, [root, keepWaiting = std::move(keepWaiting), patience] {
    return CSingleInstanceGuard(patience).Acquire(root, keepWaiting);
  });
}

bool IsWaiting(const std::future<bool>& start) {
  return start.wait_for(500ms) == std::future_status::timeout;
}

// A root that has gone since the start checked it: the guard lets the start go on, and the failure log
// names the root and the cause.
TEST(SingleInstanceGuard, LogsARootThatCannotBeMadeWithItsPathAndCause) {
  const test::ScratchFolder folder;
  fs::create_symlink(folder / "gone", folder / "dangling");
  ASSERT_TRUE(ReplaceFile(folder / "file", "x"));
  const struct {
    fs::path root;
    const char* cause;
  } cases[] = {{folder / "dangling", "a link to "},
               {folder / "file", "Not a directory"},
               {folder / "file/below", "Not a directory"}};
  for (const auto& [root, cause] : cases) {
    test::CapturedFailureLog log(true);
    EXPECT_TRUE(CSingleInstanceGuard().Acquire(root)) << root;
    EXPECT_THAT(log.Lines(), ElementsAre(AllOf(HasSubstr("zorvane: root: "), HasSubstr(root.string() + ": "),
                                               HasSubstr(cause))))
        << root;
  }
  test::CapturedFailureLog log(true);
  EXPECT_TRUE(CSingleInstanceGuard().Acquire(folder / "new/root"));
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST(SingleInstanceGuard, EndsAStartOnlyWhenTheCopyThatHoldsTheRootCameForward) {
  const test::ScratchFolder scratch;
  const fs::path& root = scratch.Path();
  CSingleInstanceGuard holder;
  ASSERT_TRUE(holder.Acquire(root));
  std::atomic<int> asked = 0;
  const auto listener = holder.ListenForOtherStarts([&asked] { return ++asked, true; });
  EXPECT_FALSE(CSingleInstanceGuard().Acquire(root));
  EXPECT_EQ(asked, 1);

  // One that did not: a copy that is closing.
  const auto closing = holder.ListenForOtherStarts([] { return false; });
  auto start = StartOn(root);
  EXPECT_TRUE(IsWaiting(start));
  holder.Release();
  ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready);
  EXPECT_TRUE(start.get());

  // One that came forward and was closed at once, as by a user who closes it the moment it shows.
  ASSERT_TRUE(holder.Acquire(root));
  std::jthread closer;
  const auto closedAtOnce = holder.ListenForOtherStarts([&] {
    closer = std::jthread([&holder] { holder.Release(); });
    return true;
  });
  EXPECT_TRUE(CSingleInstanceGuard().Acquire(root));
}

// A copy that was stopped, or has not begun to listen, is waited for as long as it holds the root; one that
// is let go again comes forward at the next question.
TEST(SingleInstanceGuard, WaitsOnACopyThatDoesNotAnswerUntilItComesForwardOrLetsGo) {
  const test::ScratchFolder scratch;
  const fs::path& root = scratch.Path();
  for (const bool letsGo : {true, false}) {
    CSingleInstanceGuard holder;
    ASSERT_TRUE(holder.Acquire(root));
    std::latch goOn(1);
    auto stopped = holder.ListenForOtherStarts([&goOn] { return goOn.wait(), true; });
    auto start = StartOn(root, [] { return true; });
    EXPECT_TRUE(IsWaiting(start)) << letsGo;
    if (letsGo) holder.Release();
    goOn.count_down();
    ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready) << letsGo;
    EXPECT_EQ(start.get(), letsGo);
    stopped.reset();
  }

  CSingleInstanceGuard holder;
  ASSERT_TRUE(holder.Acquire(root));
  auto start = StartOn(root, [] { return true; });
  EXPECT_TRUE(IsWaiting(start));
  holder.Release();
  ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready);
  EXPECT_TRUE(start.get());
}

// Each spell of silence asks the user again, until the user gives up or the copy lets go.
TEST(SingleInstanceGuard, AsksTheUserWhetherToWaitOnACopyThatNeitherAnswersNorLetsGo) {
  const test::ScratchFolder scratch;
  const fs::path& root = scratch.Path();
  CSingleInstanceGuard holder;
  ASSERT_TRUE(holder.Acquire(root));
  for (const bool letGoAtTheSecondQuestion : {false, true}) {
    std::atomic<int> questions = 0;
    auto start = StartOn(root, [&] {
      if (++questions < 2) return true;
      if (letGoAtTheSecondQuestion) holder.Release();
      return letGoAtTheSecondQuestion;
    });
    ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready) << letGoAtTheSecondQuestion;
    EXPECT_EQ(start.get(), letGoAtTheSecondQuestion);
    EXPECT_EQ(questions, 2) << letGoAtTheSecondQuestion;
  }
}

// The window answers for itself: while it is shown a start ends, and once its close has begun, a start waits
// for the root, also when it asked while the window was too busy to answer. The root is given up as the
// window has gone, before the window's object is.
TEST(RunningCopy, EndsAStartWhileItsWindowIsShownAndGivesTheRootUpToOneThatWaitsAsTheWindowGoes) {
  test::TestLottery lottery;
  CSingleInstanceGuard guard;
  ASSERT_TRUE(guard.Acquire(lottery.Root()));
  std::future<bool> whileShown, whileClosing;
  CMainDialog main(lottery.Root());
  {
    const RunningCopy copy(
        guard, main, [&] { EXPECT_TRUE(IsWaiting(whileClosing)) << "the root was given up too early"; },
        500ms);
    driver::OnNextDialog([&](ui::Dialog&) {
      whileShown = StartOn(lottery.Root());
      EXPECT_TRUE(driver::WaitUntil([&] { return whileShown.wait_for(0s) == std::future_status::ready; }));
      // It waits for an answer longer than the window is given, as a real start does, and on the root for
      // longer than the test does.
      whileClosing = StartOn(lottery.Root(), [questions = 0]() mutable { return ++questions < 25; },
                             {.answer = 2s, .hung = 300ms});
      std::this_thread::sleep_for(300ms);  // Busy while the start asks.
      driver::Close(main);
    });
    main.DoModal();
  }
  EXPECT_FALSE(whileShown.get());
  ASSERT_EQ(whileClosing.wait_for(kGenerously), std::future_status::ready);
  EXPECT_TRUE(whileClosing.get());
}

}  // namespace
}  // namespace zorvane
