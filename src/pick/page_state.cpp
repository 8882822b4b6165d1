/*
 * Holds what a pick page shows of its jobs: the progress of a running pick or tally, and the
 * outcomes that wait to be collected. A job reports its start, its steps and its end, and the page
 * reads the progress and takes each outcome once. One lock guards all of this, and a second one
 * only the change handler. The handler is run at the start and end of a job, after the first lock
 * is released, but not for single steps.
 */
#include "pick/page_state.h"

#include <fmt/printf.h>

#include <utility>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

std::string DescribeJob(int textId, const std::string& label, int done, int total) {
  return CTextTable::GetText(textId) + (label.empty() ? "" : "[" + label + "]") +
         fmt::sprintf(":%3d/%3d", done, total);
}

// A refusal that came without a text of its own is told in general words.
std::string RefusalText(int given) {
  return CTextTable::GetText(given != 0 ? given : texts::kDataAccessFailed);
}

}  // namespace

// Waits for a handler that is just running, so the old one is no longer called once this returns.
// A handler must not call it itself, as Notify() holds the same lock.
void PickPageState::SetChangeHandler(std::function<void()> handler) {
  const std::scoped_lock lock(handlerLock_);
  changeHandler_ = std::move(handler);
}

void PickPageState::Notify() {
  const std::scoped_lock lock(handlerLock_);
  if (changeHandler_) changeHandler_();
}

RunKey PickPageState::ShownRun() const {
  const std::scoped_lock lock(jobLock_);
  return shownRun_;
}

void PickPageState::SetShownRun(RunKey run) {
  const std::scoped_lock lock(jobLock_);
  shownRun_ = std::move(run);
}

bool PickPageState::IsBusy() const {
  const std::scoped_lock lock(jobLock_);
  // A positive target count is what marks a running pick, so BeginPick() needs one.
  return pick_.pickTargetCount > 0 || tally_.tallyActive;
}

std::string PickPageState::ProgressText() const {
  const std::scoped_lock lock(jobLock_);
  std::string text;
  if (pick_.pickTargetCount > 0) {
    text = DescribeJob(texts::kPicking, pick_.pickLabel, pick_.pickGroupsDone, pick_.pickGroupCount);
    // Target 2 of 10 adds " -  2/ 10" behind the group count.
    if (kind_ == PickPageKind::MultiPeriod) {
      text += fmt::sprintf(" -%3d/%3d", pick_.pickTargetIndex, pick_.pickTargetCount);
    }
  }
  if (tally_.tallyActive) {
    if (!text.empty()) text += "      ";
    text += DescribeJob(texts::kTallying, tally_.tallyLabel, tally_.tallyDone, tally_.tallyTotal);
  }
  return text;
}

std::optional<CPickJob> PickPageState::TakeFinishedJob() {
  const std::scoped_lock lock(jobLock_);
  // The exchange reads and clears under one lock, so an outcome is handed out once. The other Take
  // methods do the same.
  return std::exchange(finishedJob_, std::nullopt);
}

bool PickPageState::TakeReloadRequest() {
  const std::scoped_lock lock(jobLock_);
  return std::exchange(reloadRequested_, false);
}

std::string PickPageState::TakeStoreRefusal() {
  const std::scoped_lock lock(jobLock_);
  return std::exchange(storeRefusal_, {});
}

bool PickPageState::TakeSearchFailure() {
  const std::scoped_lock lock(jobLock_);
  return std::exchange(searchFailed_, false);
}

bool PickPageState::TakeChooserFailure() {
  const std::scoped_lock lock(jobLock_);
  return std::exchange(chooserFailed_, false);
}

int PickPageState::TakeUnfinishedText() {
  const std::scoped_lock lock(jobLock_);
  return std::exchange(unfinishedText_, 0);
}

int PickPageState::TakePicksFailingFilters() {
  const std::scoped_lock lock(jobLock_);
  return std::exchange(picksFailingFilters_, 0);
}

PickProgress PickPageState::GetPickProgress() const {
  const std::scoped_lock lock(jobLock_);
  return pick_;
}

void PickPageState::BeginPick(PickProgress progress) {
  {
    const std::scoped_lock lock(jobLock_);
    pick_ = std::move(progress);
  }
  Notify();
}

void PickPageState::SetPickLabel(std::string label) {
  const std::scoped_lock lock(jobLock_);
  pick_.pickLabel = std::move(label);
}

// Does not notify; the new position shows when the progress is next read.
void PickPageState::SetPickPosition(int targetIndex, int groupsDone) {
  const std::scoped_lock lock(jobLock_);
  pick_.pickTargetIndex = targetIndex;
  pick_.pickGroupsDone = groupsDone;
}

void PickPageState::OnPickJobDone(CPickJob job) {
  {
    const std::scoped_lock lock(jobLock_);
    // Progress is cleared and the outcome stored under one lock, so no reader finds the pick ended
    // but its result not yet there.
    pick_ = {};
    if (job.storeRefused) {
      storeRefusal_ = job.storeRefusalWords.empty() ? RefusalText(job.storeRefusalText)
                                                    : std::move(job.storeRefusalWords);
    }
    // A failure that the page has not taken yet must survive a later job that went well.
    searchFailed_ = searchFailed_ || job.searchFailed;
    chooserFailed_ = chooserFailed_ || job.chooserFailed;
    if (job.unfinishedText != 0) unfinishedText_ = job.unfinishedText;
    // A job without a result leaves an earlier one, still to be taken, in place.
    if (job.HasResult()) {
      picksFailingFilters_ = job.picksFailingFilters;
      finishedJob_ = std::move(job);
    }
  }
  // Outside the block, as the handler may call methods that take jobLock_.
  Notify();
}

void PickPageState::BeginTally() {
  {
    const std::scoped_lock lock(jobLock_);
    tally_ = {.tallyActive = true};
  }
  Notify();
}

void PickPageState::SetTallyProgress(std::string label, int done, int total) {
  const std::scoped_lock lock(jobLock_);
  tally_.tallyLabel = std::move(label);
  tally_.tallyDone = done;
  tally_.tallyTotal = total;
}

void PickPageState::OnTallyJobDone(const CTallyJob& job) {
  {
    const std::scoped_lock lock(jobLock_);
    tally_ = {};
    if (job.storeRefused) storeRefusal_ = RefusalText(job.storeRefusalText);
    const RunKey tallied{job.runAid, job.runId};
    // Only a tally of the run on show asks for a reload; a run that is not set never does, even if
    // none is shown.
    if (job.HasResult() && tallied.IsSet() && tallied == shownRun_) reloadRequested_ = true;
  }
  Notify();
}

}  // namespace zorvane
