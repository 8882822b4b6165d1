#include "app/running_copy.h"

#include <condition_variable>
#include <mutex>

#include "app/main_dialog.h"

namespace zorvane {

// One question at a time, as the listener serves them. An answer that comes after its question gave up is
// left unread: its window has come forward all the same.
struct RunningCopy::Exchange {
  std::mutex mutex;
  std::condition_variable answered;
  bool closed = false;
  int lastAsked = 0;
  int lastAnswered = 0;
  bool cameForward = false;
  ui::Poster window;
};

RunningCopy::RunningCopy(CSingleInstanceGuard& guard, CMainDialog& mainDialog,
                         std::function<void()> lastWithTheRoot, std::chrono::milliseconds patience)
    : guard_(guard),
      lastWithTheRoot_(std::move(lastWithTheRoot)),
      patience_(patience),
      exchange_(std::make_shared<Exchange>()) {
  exchange_->window = mainDialog.GetPoster();
  listener_ = guard_.ListenForOtherStarts(
      [this, &mainDialog](bool askedBefore) { return AskWindow(mainDialog, askedBefore); });
}

RunningCopy::~RunningCopy() {
  {
    const std::lock_guard lock(exchange_->mutex);
    exchange_->closed = true;
  }
  exchange_->answered.notify_all();
  listener_.reset();
  if (lastWithTheRoot_) lastWithTheRoot_();
  guard_.Release();
}

WindowAnswer RunningCopy::AskWindow(CMainDialog& mainDialog, bool askedBefore) const {
  std::unique_lock lock(exchange_->mutex);
  if (exchange_->closed) return WindowAnswer::Closing;
  const int question = ++exchange_->lastAsked;
  // Coming forward touches nothing that a step holds, so a copy that is only busy still answers.
  exchange_->window.PostThroughWork([exchange = exchange_, question, &mainDialog, askedBefore] {
    const bool cameForward = mainDialog.ComeForward(askedBefore);
    const std::lock_guard lock(exchange->mutex);
    exchange->lastAnswered = question;
    exchange->cameForward = cameForward;
    exchange->answered.notify_all();
  });
  exchange_->answered.wait_for(
      lock, patience_, [this, question] { return exchange_->closed || exchange_->lastAnswered == question; });
  if (exchange_->closed) return WindowAnswer::Closing;
  if (exchange_->lastAnswered != question) return WindowAnswer::Unanswered;
  return exchange_->cameForward ? WindowAnswer::CameForward : WindowAnswer::Closing;
}

}  // namespace zorvane
