#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "app/single_instance.h"

namespace zorvane {

class CMainDialog;

// The copy that has the root, while its main window runs: a start on the same root brings the window forward
// and ends, unless the window is closing, also while work runs away from the window. A start that finds the
// window closing, or its thread too busy to answer within `patience`, waits for the root instead, which this
// copy gives up as it ends.
class RunningCopy {
 public:
  // Made on the UI thread, after the guard has the root; both must outlive it. `lastWithTheRoot` is what
  // must happen before another copy may start. `patience` must be shorter than the start's own patience for
  // an answer.
  RunningCopy(CSingleInstanceGuard& guard, CMainDialog& mainDialog,
              std::function<void()> lastWithTheRoot = {},
              std::chrono::milliseconds patience = std::chrono::seconds(1));
  // Once the window has closed its data: stops answering, telling a start that is asking meanwhile that the
  // window did not come forward, and gives the root up, without waiting for the rest of the program to be
  // taken down.
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

 private:
  struct Exchange;

  // On the listener's thread.
  WindowAnswer AskWindow(CMainDialog& mainDialog, bool askedBefore) const;

  CSingleInstanceGuard& guard_;
  const std::function<void()> lastWithTheRoot_;
  const std::chrono::milliseconds patience_;
  const std::shared_ptr<Exchange> exchange_;
  std::unique_ptr<LocalServer> listener_;
};

}  // namespace zorvane
