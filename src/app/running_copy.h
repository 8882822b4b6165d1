#pragma once

#include <chrono>
#include <memory>

#include "app/single_instance.h"

namespace zorvane {

class CMainDialog;

// The copy that has the root, while its main window runs: a start on the same root brings the window forward
// and ends, unless the window is closing. A start that finds the window closing, or its thread too busy to
// answer within `patience`, waits for the root instead.
class RunningCopy {
 public:
  // Made on the UI thread; both must outlive it. `patience` must be shorter than the start's own patience
  // for an answer.
  RunningCopy(const CSingleInstanceGuard& guard, CMainDialog& mainDialog,
              std::chrono::milliseconds patience = std::chrono::seconds(1));
  // Stops answering. A start that is asking meanwhile is told that the window did not come forward.
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

 private:
  struct Exchange;

  // On the listener's thread.
  bool AskWindow(CMainDialog& mainDialog) const;

  const std::chrono::milliseconds patience_;
  const std::shared_ptr<Exchange> exchange_;
  std::unique_ptr<LocalServer> listener_;
};

}  // namespace zorvane
