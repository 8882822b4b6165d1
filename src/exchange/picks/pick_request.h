#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/lottery/lottery_context.h"
#include "model/pick/pick_job.h"
#include "model/table/data_table.h"
#include "pick/page_state.h"

// From the tables of draws and plans, and from what the user asks for, to a pick job.
namespace zorvane {

class PickMethod;

// The fields of a picking dialog.
struct PickRequest {
  static constexpr int kMaxPeriods = 20;
  static constexpr int kMaxReferences = 256;

  std::string target{};  // As typed; of several targets the last.
  int periods = 1;
  int count = 8;  // For each target.
  int references = 0;
  std::string description{};
  int selected = 0;  // Among the choices, from 0; -1 for none.
};

enum class RowCopies { Kept, None };

// The valid draws of the history table, the oldest first, each with a copy of its row if they are kept.
std::vector<CSelectedRowRef> ListPeriods(const LotteryContext& lottery, const CDataTable& history,
                                         RowCopies copies = RowCopies::Kept);

const CChooserList& ChoosersFor(const LotteryContext& lottery, PickJobType type);
// The choosers, then those rows of the rule or scheme table that `method` can load. The names of the rows
// that it cannot load go into `leftOut`.
std::vector<CRuleChoice> ListChoices(const CChooserList& choosers, const CDataTable& plans,
                                     PickMethod& method, std::vector<std::string>* leftOut = nullptr);
// A copy of the chosen row, or a row made up for a chooser. It has no row when the choice is gone.
CPickRowItem MakePlanItem(const CChooserList& choosers, const CDataTable& plans, const CRuleChoice& choice);

// Plans the jobs of one page over the draws as they are when it is made. Of their rows it copies only those
// that a job takes, when it makes the job.
class PickPlanner {
 public:
  // `history` must outlive the planner.
  PickPlanner(const LotteryContext& lottery, const CDataTable& history, PickPageKind page);

  // What the dialog starts with: the period after the last draw.
  PickRequest Presets() const;
  // One task for each target, the last target first. None when the target is no number above 0.
  std::optional<CPickJob> MakeJob(const PickRequest& request, PickJobType type,
                                  const CPickRowItem& plan) const;

 private:
  int LimitPeriods(int periods, std::int64_t lastTarget) const;
  int DefaultReferenceCount() const;
  // With its draws, but without a plan. A period that is not drawn gives way to the draw before it when
  // `mustBeDrawn`; none when there is no such draw.
  std::optional<CPickTask> MakeTask(std::int64_t period, int references, bool mustBeDrawn) const;
  CPickRowItem DrawOf(const CSelectedRowRef& period) const;

  const CLotteryBall& balls_;
  const CDataTable& history_;
  const bool multiPeriod_;
  const std::vector<CSelectedRowRef> periods_;  // Without their rows.
};

}  // namespace zorvane
