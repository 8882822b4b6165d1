#include "app/single_instance.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>
#include <mutex>

#include "app/main_dialog.h"
#include "app/main_window_fixture.h"
#include "app/running_copy.h"
#include "driver/driver.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/files.h"
#include "support/child_process.h"
#include "support/failure_log.h"
#include "support/paths.h"
#include "support/test_lottery.h"
#include "ui/wait.h"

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
    const fs::path& root, KeepWaiting keepWaiting = [](const std::function<bool()>&) { return false; },
    StartPatience patience = kQuickPatience) {
  return std::async(std::launch::async, [root, keepWaiting = std::move(keepWaiting), patience] {
    return CSingleInstanceGuard(patience).Acquire(root, keepWaiting);
  });
}

// A user who answers every question with `answer`, counting them.
KeepWaiting Answering(bool answer, std::atomic<int>& questions) {
  return [answer, &questions](const std::function<bool()>&) { return ++questions, answer; };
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
  const auto listener =
      holder.ListenForOtherStarts([&asked](bool) { return ++asked, WindowAnswer::CameForward; });
  EXPECT_FALSE(CSingleInstanceGuard().Acquire(root));
  EXPECT_EQ(asked, 1);

  // One that did not: a copy that is closing, or whose window did not answer.
  for (const WindowAnswer answer : {WindowAnswer::Closing, WindowAnswer::Unanswered}) {
    const auto closing = holder.ListenForOtherStarts([answer](bool) { return answer; });
    auto start = StartOn(root);
    EXPECT_TRUE(IsWaiting(start));
    holder.Release();
    ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready);
    EXPECT_TRUE(start.get());
    ASSERT_TRUE(holder.Acquire(root));
  }

  // A shown copy that is closed the moment it came forward: the start that brought it forward has ended
  // all the same. One that a start had waited on, as on a copy that was stopped and is let go again, lets
  // that start go on.
  for (const bool waitedFirst : {false, true}) {
    std::atomic<int> questions = 0;
    std::jthread closer;
    const auto closedAtOnce = holder.ListenForOtherStarts([&](bool) {
      if (waitedFirst && ++questions == 1) return WindowAnswer::Unanswered;
      closer = std::jthread([&holder] { holder.Release(); });
      return WindowAnswer::CameForward;
    });
    EXPECT_EQ(CSingleInstanceGuard().Acquire(root), waitedFirst) << waitedFirst;
    closer.join();
    ASSERT_TRUE(holder.Acquire(root));
  }
}

// A copy that says its window is closing, as one does while it saves at its close, is busy rather than hung:
// the start waits for it as long as it takes, and asks nothing. The copy can tell the start's first question
// from those it asks while it waits.
TEST(SingleInstanceGuard, WaitsWithoutAskingOnACopyWhoseWindowIsClosing) {
  const test::ScratchFolder scratch;
  const fs::path& root = scratch.Path();
  CSingleInstanceGuard holder;
  ASSERT_TRUE(holder.Acquire(root));
  std::atomic<int> answers = 0;
  std::mutex mutex;
  std::vector<bool> askedBefore;
  const auto closing = holder.ListenForOtherStarts([&](bool again) {
    const std::lock_guard lock(mutex);
    askedBefore.push_back(again);
    return ++answers, WindowAnswer::Closing;
  });
  std::atomic<int> questions = 0;
  auto start = StartOn(root, Answering(false, questions));
  // Several times as long as the start waits before it asks about a copy that does not answer.
  ASSERT_TRUE(
      driver::WaitUntil([&] { return answers >= 4 || start.wait_for(0s) == std::future_status::ready; }));
  ASSERT_TRUE(IsWaiting(start));
  holder.Release();
  ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready);
  EXPECT_TRUE(start.get());
  EXPECT_EQ(questions, 0);
  const std::lock_guard lock(mutex);
  ASSERT_GE(askedBefore.size(), 4u);
  EXPECT_FALSE(askedBefore.front());
  EXPECT_THAT(std::vector(askedBefore.begin() + 1, askedBefore.end()), testing::Each(true));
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
    auto stopped =
        holder.ListenForOtherStarts([&goOn](bool) { return goOn.wait(), WindowAnswer::CameForward; });
    std::atomic<int> questions = 0;
    auto start = StartOn(root, Answering(true, questions));
    EXPECT_TRUE(IsWaiting(start)) << letsGo;
    if (letsGo) holder.Release();
    goOn.count_down();
    ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready) << letsGo;
    EXPECT_EQ(start.get(), letsGo);
    stopped.reset();
  }

  CSingleInstanceGuard holder;
  ASSERT_TRUE(holder.Acquire(root));
  std::atomic<int> questions = 0;
  auto start = StartOn(root, Answering(true, questions));
  EXPECT_TRUE(IsWaiting(start));
  holder.Release();
  ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready);
  EXPECT_TRUE(start.get());
}

// Each spell of silence asks the user again, until the user gives up or the copy lets go. A copy that lets go
// while the question is shown settles it: the start goes on, whatever the question would have answered.
TEST(SingleInstanceGuard, AsksTheUserWhetherToWaitOnACopyThatNeitherAnswersNorLetsGo) {
  const test::ScratchFolder scratch;
  const fs::path& root = scratch.Path();
  CSingleInstanceGuard holder;
  ASSERT_TRUE(holder.Acquire(root));
  const struct {
    bool letGoAtTheSecondQuestion;
    bool answer;
  } cases[] = {{false, false}, {true, true}, {true, false}};
  for (const auto& [letGo, answer] : cases) {
    std::atomic<int> questions = 0;
    bool settled = false;
    auto start = StartOn(root, [&](const std::function<bool()>& settledNow) {
      if (++questions < 2) return true;
      if (letGo) holder.Release();
      settled = letGo ? test::Eventually(settledNow) : settledNow();
      return answer;
    });
    ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready) << letGo << answer;
    EXPECT_EQ(start.get(), letGo) << letGo << answer;
    EXPECT_EQ(settled, letGo) << letGo << answer;
    EXPECT_EQ(questions, 2) << letGo << answer;
    if (letGo) {
      ASSERT_TRUE(holder.Acquire(root));
    }
  }

  // A copy that goes on while the question is up, as one stopped and let go again, answers, and that settles
  // the question: the start ends once the copy has come forward, and waits without asking on one whose
  // window is closing.
  for (const WindowAnswer goesOnAs : {WindowAnswer::CameForward, WindowAnswer::Closing}) {
    std::atomic<bool> goesOn = false;
    const auto stopped = holder.ListenForOtherStarts(
        [&goesOn, goesOnAs](bool) { return goesOn ? goesOnAs : WindowAnswer::Unanswered; });
    std::atomic<int> questions = 0;
    bool settled = false;
    auto start = StartOn(root, [&](const std::function<bool()>& settledNow) {
      ++questions;
      goesOn = true;
      settled = test::Eventually(settledNow);
      return false;
    });
    const bool closing = goesOnAs == WindowAnswer::Closing;
    if (closing) {
      ASSERT_TRUE(driver::WaitUntil([&] { return settled || questions > 1; }));
      EXPECT_TRUE(IsWaiting(start));
      holder.Release();
    }
    ASSERT_EQ(start.wait_for(kGenerously), std::future_status::ready);
    EXPECT_EQ(start.get(), closing);
    EXPECT_TRUE(settled) << "the question stayed after the copy answered";
    EXPECT_EQ(questions, 1);
    if (closing) {
      ASSERT_TRUE(holder.Acquire(root));
    }
  }
}

// The window answers for itself: while it is shown a start ends, also while a step runs away from the window,
// and once its close has begun, a start waits for the root, also when it asked while the window was too busy
// to answer. The root is given up as the
// window has gone, before the window's object is.
TEST(RunningCopy, EndsAStartWhileItsWindowIsShownAndGivesTheRootUpToOneThatWaitsAsTheWindowGoes) {
  test::TestLottery lottery;
  CSingleInstanceGuard guard;
  ASSERT_TRUE(guard.Acquire(lottery.Root()));
  std::future<bool> whileShown, whileBusy, whileClosing;
  std::atomic<int> busyAsked = 0;
  CMainDialog main(lottery.Root());
  {
    const RunningCopy copy(
        guard, main, [&] { EXPECT_TRUE(IsWaiting(whileClosing)) << "the root was given up too early"; },
        500ms);
    driver::OnNextDialog([&](ui::Dialog&) {
      whileShown = StartOn(lottery.Root());
      EXPECT_TRUE(driver::WaitUntil([&] { return whileShown.wait_for(0s) == std::future_status::ready; }));
      ui::RunAwayFromWindow(main, [&] {
        whileBusy = StartOn(lottery.Root(), Answering(false, busyAsked));
        whileBusy.wait_for(kGenerously);
      });
      // It waits for an answer longer than the window is given, as a real start does, and on the root for
      // longer than the test does.
      whileClosing = StartOn(
          lottery.Root(), [questions = 0](const std::function<bool()>&) mutable { return ++questions < 25; },
          {.answer = 2s, .hung = 300ms});
      std::this_thread::sleep_for(300ms);  // Busy while the start asks.
      driver::Close(main);
    });
    main.DoModal();
  }
  EXPECT_FALSE(whileShown.get());
  EXPECT_FALSE(whileBusy.get());
  EXPECT_EQ(busyAsked, 0) << "a busy copy was taken for a hung one";
  ASSERT_EQ(whileClosing.wait_for(kGenerously), std::future_status::ready);
  EXPECT_TRUE(whileClosing.get());
}

using test::MainWindowTest;

// A close that asks about unsaved changes may go on to close the window, so while it asks the window does not
// count as shown: a start waits for it, and the window's title says so, since the start shows nothing itself.
// Once the user has kept the window, it comes forward again under its own title.
TEST_F(MainWindowTest, AStartWaitsWhileTheCloseAsksAndTheTitleSaysSo) {
  Run([this] {
    Import(test::DrawLines(1, 3));
    const std::string title = Main().Text();
    std::vector<bool> cameForward;
    std::vector<std::string> titles;
    const auto askWhileTheCloseAsks = [&] {
      Main().GetPoster().PostThroughWork([&] {
        cameForward.push_back(Main().ComeForward());
        titles.push_back(Main().Text());
      });
    };
    askWhileTheCloseAsks();
    driver::CancelNextQuestion();
    driver::Close(Main());
    ASSERT_TRUE(Main().IsVisible());
    EXPECT_EQ(Main().Text(), title);
    EXPECT_TRUE(Main().ComeForward());
    askWhileTheCloseAsks();
    driver::AnswerNextQuestion(false);
    driver::Close(Main());
    EXPECT_THAT(cameForward, ElementsAre(false, false));
    const std::string waiting = title + CTextTable::GetText(texts::kStartWaitsOnClose);
    EXPECT_THAT(titles, ElementsAre(waiting, waiting));
    EXPECT_FALSE(Main().IsVisible());
  });
}

}  // namespace
}  // namespace zorvane
