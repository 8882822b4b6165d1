#include "ui/wait.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "driver/driver.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace zorvane::ui {
namespace {

using namespace driver;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down the input, timers and paints that reach it.
class Probe : public Window {
 public:
  std::vector<std::string> log;
  int paints = 0;

 protected:
  void OnPaint(Canvas& /*canvas*/) override { ++paints; }
  void OnMouseDown(const MouseEvent& /*event*/) override { log.push_back("down"); }
  void OnMouseUp(const MouseEvent& /*event*/) override { log.push_back("up"); }
  bool OnKeyDown(const KeyEvent& /*event*/) override {
    log.push_back("key");
    return true;
  }
  bool OnWheel(const WheelEvent& /*event*/) override {
    log.push_back("wheel");
    return true;
  }
  // Fires once.
  void OnTimer(int id) override {
    KillTimer(id);
    log.push_back("timer");
  }
};

// Until `done`, or long enough that a test waiting for it has plainly failed.
bool AwaitFromWorker(const std::atomic<bool>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return done;
}

class WaitTest : public testing::Test {
 protected:
  WaitTest() {
    probe.Create(&stage, {.tabStop = true});
    probe.SetBounds(Rect::At(20, 30, 200, 100));
    other.Create(&stage);
    other.SetBounds(Rect::At(20, 200, 200, 100));
    probe.SetFocus();
    Settle();
  }

  Stage stage;
  Probe probe;
  Probe other;
};

TEST_F(WaitTest, WorkRunsOnAThreadOfItsOwnAndQuickWorkShowsNothing) {
  const std::thread::id ui = std::this_thread::get_id();
  std::thread::id worker = ui;
  int progressCalls = 0;
  RunAwayFromWindow(
      probe, [&] { worker = std::this_thread::get_id(); }, [&] { ++progressCalls; });
  EXPECT_NE(worker, ui);
  EXPECT_EQ(progressCalls, 0);

  EXPECT_THROW(RunAwayFromWindow(probe, [] { throw std::runtime_error("lost"); }), std::runtime_error);
  // Nothing stays held after the work.
  Click(probe, {5, 5});
  EXPECT_THAT(probe.log, ElementsAre("down", "up"));
}

// While the work runs, the windows paint and show its progress, but input goes nowhere, and timers and
// posted work wait until the caller is back in the event loop.
TEST_F(WaitTest, WindowsPaintButTakeNothingUntilTheWorkHasEnded) {
  std::atomic<bool> checked = false;
  std::vector<std::string> order;
  const Poster otherPoster = other.GetPoster();
  other.SetTimer(1, 5);
  int progressCalls = 0;
  int paintsBefore = 0;
  const auto progress = [&] {
    if (++progressCalls == 1) {
      Click(probe, {5, 5});
      Click(other, {5, 5});
      Press(Key::Down);
      TurnWheel(probe, {5, 5}, -120);
      paintsBefore = probe.paints;
      probe.Invalidate();
    } else if (probe.paints > paintsBefore) {
      checked = true;
    }
  };
  const auto work = [&] {
    PostToUiThread([&] { order.push_back("posted"); });
    otherPoster.Post([&] { order.push_back("posted to a window"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // Lets the timer fire meanwhile.
    EXPECT_TRUE(AwaitFromWorker(checked));
  };
  RunAwayFromWindow(probe, work, progress);

  EXPECT_TRUE(checked);
  EXPECT_THAT(probe.log, IsEmpty());
  EXPECT_THAT(other.log, IsEmpty());
  EXPECT_THAT(order, IsEmpty());
  EXPECT_TRUE(stage.Exists());
  Settle();
  EXPECT_THAT(other.log, ElementsAre("timer"));
  EXPECT_THAT(order, ElementsAre("posted", "posted to a window"));
  Click(probe, {5, 5});
  EXPECT_THAT(probe.log, ElementsAre("down", "up"));
}

// What touches nothing the work holds, such as bringing a window forward for another start, need not wait.
TEST_F(WaitTest, WorkPostedThroughWorkComesWhileTheWorkRuns) {
  std::atomic<bool> came = false;
  std::vector<std::string> order;
  RunAwayFromWindow(probe, [&] {
    probe.GetPoster().Post([&] { order.push_back("posted"); });
    probe.GetPoster().PostThroughWork([&] {
      order.push_back("through");
      came = true;
    });
    EXPECT_TRUE(AwaitFromWorker(came));
  });
  EXPECT_THAT(order, ElementsAre("through"));
  Settle();
  EXPECT_THAT(order, ElementsAre("through", "posted"));
}

TEST_F(WaitTest, TheWorkCanAskTheUserOnTheUiThread) {
  std::atomic<bool> shown = false;
  bool answer = false;
  std::thread::id askedOn;
  AnswerNextQuestion(true);
  const auto work = [&] {
    EXPECT_TRUE(AwaitFromWorker(shown));  // The question comes after the progress has shown.
    RunOnUiThread([&] {
      askedOn = std::this_thread::get_id();
      answer = AskYesNo(&probe, "continue?");
    });
    EXPECT_THROW(RunOnUiThread([] { throw std::runtime_error("refused"); }), std::runtime_error);
  };
  RunAwayFromWindow(probe, work, [&] { shown = true; });
  EXPECT_TRUE(answer);
  EXPECT_EQ(askedOn, std::this_thread::get_id());
  EXPECT_THAT(TakeMessages(), ElementsAre("continue?"));
  EXPECT_THAT(probe.log, IsEmpty());
}

// It takes input and runs its timers, while the other windows' timers still wait.
TEST_F(WaitTest, ADialogThatAStepOpensWorksAsUsual) {
  Dialog dialog(DialogLayout{
      .width = 100, .height = 60, .controls = {{kIdOk, Kind::Button, {20, 30, 50, 14}, std::string("OK")}}});
  Probe ticking;
  bool ticked = false;
  OnNextDialog([&](Dialog& shown) {
    ticking.Create(&shown);
    ticking.SetTimer(1, 5);
    ticked = WaitUntil([&] { return !ticking.log.empty(); });
    Click(shown.Item(kIdOk));
  });
  other.SetTimer(1, 5);
  int result = 0;
  RunAwayFromWindow(probe, [&] { RunOnUiThread([&] { result = dialog.DoModal(&stage); }); });
  EXPECT_EQ(result, kIdOk);
  EXPECT_TRUE(ticked);
  EXPECT_THAT(other.log, IsEmpty());
  Settle();
  EXPECT_THAT(other.log, ElementsAre("timer"));
}

// As a save runs its check and then its writing: what the first held comes after the second too.
TEST_F(WaitTest, WorkRightAfterWorkHoldsWhatTheFirstHeld) {
  other.SetTimer(1, 5);
  RunAwayFromWindow(probe, [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
  std::atomic<bool> checked = false;
  std::vector<std::string> seen;
  RunAwayFromWindow(
      probe, [&] { EXPECT_TRUE(AwaitFromWorker(checked)); },
      [&] {
        seen = other.log;
        checked = true;
      });
  EXPECT_THAT(seen, IsEmpty());
  EXPECT_THAT(other.log, IsEmpty());
  Settle();
  EXPECT_THAT(other.log, ElementsAre("timer"));
}

// A top-level window that writes down its close, and goes.
class Closable : public Window {
 public:
  explicit Closable(std::vector<std::string>& log) : log_(log) {
    CreateTopLevel(nullptr);
    SetBounds(Rect::At(100, 100, 200, 100));
    Show();
  }

 protected:
  void OnClose() override {
    log_.push_back("close");
    Destroy();
  }

 private:
  std::vector<std::string>& log_;
};

// Unlike other input, a close is the user's last word: one asked for while work runs is carried out once the
// work has ended, after what the work held, and after a box that its caller shows then.
TEST_F(WaitTest, ACloseAskedForDuringWorkIsCarriedOutOnceTheWorkHasEnded) {
  std::vector<std::string> order;
  Closable window(order);
  Settle();
  std::atomic<bool> asked = false;
  const auto work = [&] {
    PostToUiThread([&] { order.push_back("posted"); });
    EXPECT_TRUE(AwaitFromWorker(asked));
  };
  RunAwayFromWindow(probe, work, [&] {
    Close(window);
    Close(window);
    asked = true;
  });
  EXPECT_TRUE(window.Exists());
  EXPECT_THAT(order, IsEmpty());
  ShowMessage(&probe, "done");
  order.push_back("told");
  EXPECT_TRUE(WaitUntil([&] { return !window.Exists(); }));
  EXPECT_THAT(order, ElementsAre("posted", "told", "close"));
  EXPECT_THAT(TakeMessages(), ElementsAre("done"));
}

// A window whose close runs work first, as the program's does when it saves, and then stays, as it does
// when the save has failed.
class SavingFirst : public Window {
 public:
  std::function<void()> duringWork;
  int closes = 0;

 protected:
  void OnClose() override {
    ++closes;
    std::atomic<bool> done = false;
    RunAwayFromWindow(
        *this, [&] { EXPECT_TRUE(AwaitFromWorker(done)); },
        [&] {
          duringWork();
          done = true;
        });
  }
};

TEST_F(WaitTest, ASecondCloseWhileTheCloseRunsWorkIsRefusedToo) {
  SavingFirst window;
  window.CreateTopLevel(nullptr);
  window.SetBounds(Rect::At(100, 100, 200, 100));
  window.Show();
  Settle();
  int closesAsked = 0;
  window.duringWork = [&] {
    if (++closesAsked == 1) Close(window);
  };
  Close(window);
  EXPECT_TRUE(window.Exists());
  EXPECT_TRUE(IsOnScreen(window));
  // Nor is it carried out afterwards: the close that ran the work has had its say.
  Settle();
  EXPECT_EQ(window.closes, 1);
  EXPECT_TRUE(IsOnScreen(window));
}

}  // namespace
}  // namespace zorvane::ui
