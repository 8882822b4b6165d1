#include "app/commands/run_commands.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "database/database.h"
#include "dialogs/picking/past_runs_dlg.h"
#include "model/texts/text_ids.h"
#include "pick/rows/run_store.h"

namespace zorvane {
namespace {

RunStore Runs(const CommandContext& context) {
  return {context.session.GetDatabase(), context.session.Lottery().schemas};
}

RunKey ShownRun(const CommandContext& context, PickPageKind page) {
  return context.session.Work(page).state.ShownRun();
}

// Why the runs stay, as the server said it, taken at once: a later call that the server answers forgets it.
int KeptRunsText(const CommandContext& context) {
  return ServerTroubleTextOr(&context.session.GetDatabase(), texts::kDataAccessFailed);
}

}  // namespace

void OnPastRuns(const CommandContext& context, PickPageKind page) {
  auto runs = Runs(context).ListRunRecords(page);
  if (!runs) return;
  // A run without its keys or its time cannot be offered, and the list ends before it.
  runs->erase(std::ranges::find_if(*runs,
                                   [](const RunRecord& run) {
                                     return run.key.aid.empty() || run.key.id.empty() || run.dt.empty();
                                   }),
              runs->end());
  if (runs->empty()) return context.ShowMessage(texts::kNoPastRuns);
  CQueryPickHistoryDlg dialog(std::move(*runs), ShownRun(context, page));
  if (dialog.DoModal(&context.owner) == ui::kIdOk) context.pages.Picks(page).ReloadRun(dialog.ChosenRun());
}

void DeleteCurrentRun(const CommandContext& context, PickPageKind page) {
  const RunKey run = ShownRun(context, page);
  // The grid is empty then.
  if (!run.IsSet()) return context.ShowMessage(texts::kNoRunShown);
  const bool deleted = Runs(context).DeletePickRun(run);
  const int why = deleted ? 0 : KeptRunsText(context);
  context.pages.Picks(page).ReloadRun(run);  // The grid shows whatever is left of it.
  if (!deleted) context.ShowMessage(why);
}

void DeleteAllRuns(const CommandContext& context, PickPageKind page) {
  const RunStore store = Runs(context);
  const std::optional<std::vector<RunKey>> runs = store.ListRuns(page);
  if (runs && runs->empty()) return context.ShowMessage(texts::kNoPastRuns);
  const bool deleted =
      runs && std::ranges::all_of(*runs, [&](const RunKey& run) { return store.DeletePickRun(run); });
  const int why = deleted ? 0 : KeptRunsText(context);
  if (const RunKey shown = ShownRun(context, page); shown.IsSet()) context.pages.Picks(page).ReloadRun(shown);
  if (!deleted) context.ShowMessage(why);
}

}  // namespace zorvane
