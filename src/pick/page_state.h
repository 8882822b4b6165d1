#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "model/pick/pick_job.h"

namespace zorvane {

// The two picks pages. The values are those of the run table's "tc" column.
enum class PickPageKind { SinglePeriod = 0, MultiPeriod = 1 };

// Names one stored run.
struct RunKey {
  std::string aid;
  std::string id;

  bool IsSet() const { return !aid.empty() && !id.empty(); }
  friend bool operator==(const RunKey&, const RunKey&) = default;
};

struct PickProgress {
  std::string pickLabel{};
  int pickTargetCount = 0;  // Above 0 while a pick job runs.
  int pickTargetIndex = 0;
  int pickGroupCount = 0;  // The picks asked for each target.
  int pickGroupsDone = 0;
};

struct TallyProgress {
  std::string tallyLabel{};
  bool tallyActive = false;
  int tallyTotal = 0;
  int tallyDone = 0;
};

// What a picks page and its workers share. Any thread may call any operation. The grid reads it on the UI
// thread: when it is told of a change, and on a timer as long as IsBusy.
class PickPageState {
 public:
  explicit PickPageState(PickPageKind kind) : kind_(kind) {}

  PickPageKind Kind() const { return kind_; }

  // Told, on whichever thread caused it, that a job has started or ended; not of every step of progress. It
  // should only post to the UI thread. Once it is replaced, the earlier handler is no longer running.
  void SetChangeHandler(std::function<void()> handler);

  // For the grid.
  RunKey ShownRun() const;
  void SetShownRun(RunKey run);
  bool IsBusy() const;
  // For the page's message strip; empty when no job runs.
  std::string ProgressText() const;
  // The last pick job that ended with results, once. Its result rows are the whole run.
  std::optional<CPickJob> TakeFinishedJob();
  // True once after a tally of the shown run, whose rows should then be loaded again.
  bool TakeReloadRequest();
  // Once after a job that the database refused, which the user should then be told of: the words that tell
  // why, else none.
  std::string TakeStoreRefusal();
  // True once after a pick job whose search failed.
  bool TakeSearchFailure();
  // True once after a pick job whose chooser failed.
  bool TakeChooserFailure();
  // Once after a pick job that ended short of its picks for a reason that the above do not tell: the text
  // that tells it, else 0.
  int TakeUnfinishedText();
  // Once after a pick job that was kept: how many of its picks a strict filter item refused.
  int TakePicksFailingFilters();

  // For the commands and the workers.
  PickProgress GetPickProgress() const;
  void BeginPick(PickProgress progress);
  void SetPickLabel(std::string label);
  void SetPickPosition(int targetIndex, int groupsDone);
  // Clears the pick progress, and keeps the job when it has results.
  void OnPickJobDone(CPickJob job);

  void BeginTally();
  void SetTallyProgress(std::string label, int done, int total);
  void OnTallyJobDone(const CTallyJob& job);

 private:
  void Notify();

  const PickPageKind kind_;

  mutable std::mutex jobLock_;
  RunKey shownRun_;
  PickProgress pick_;
  TallyProgress tally_;
  std::optional<CPickJob> finishedJob_;
  bool reloadRequested_ = false;
  std::string storeRefusal_;
  bool searchFailed_ = false;
  bool chooserFailed_ = false;
  int unfinishedText_ = 0;
  int picksFailingFilters_ = 0;

  std::mutex handlerLock_;  // Held while the handler runs, which jobLock_ never is.
  std::function<void()> changeHandler_;
};

}  // namespace zorvane
