#include "app/commands/pick_commands.h"

#include <fmt/printf.h>

#include <algorithm>
#include <optional>
#include <set>

#include "app/commands/history_draws.h"
#include "database/database.h"
#include "dialogs/picking/pick_dlg.h"
#include "exchange/picks/pick_import.h"
#include "exchange/picks/pick_text.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "pick/jobs.h"
#include "pick/run/pick_method.h"
#include "platform/disk_room.h"
#include "platform/number_text.h"
#include "ui/message_box.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

// What differs between picking by rule and by scheme.
struct PlanKind {
  PickJobType type;
  int noneOfferedText;
  int noneChosenText;
};
constexpr PlanKind kByRule{PickJobType::Rule, texts::kNoRules, texts::kNoRuleChosen};
constexpr PlanKind kByScheme{PickJobType::Scheme, texts::kNoSchemes, texts::kNoSchemeChosen};

PickServices Services(const CommandContext& context, PickPageKind page) {
  LotterySession& session = context.session;
  return {.bridge = session.Bridge(),
          .database = session.GetDatabase(),
          .page = session.Work(page).state,
          .settings = session.Environment().GetSettings()};
}

// Whether the history holds the draw of at least one of the run's target periods.
bool AnyTargetDrawn(const DetailLayout& layout, const CDataTable& runRows,
                    const std::vector<CSelectedRowRef>& draws) {
  std::set<std::int64_t> drawn;
  for (const CSelectedRowRef& draw : draws) {
    if (draw.row) drawn.insert(ToInt64(draw.row->GetValue(layout.drawPeriod)));
  }
  for (const CDataRow& row : runRows.CopyRows()) {
    const std::optional<std::int64_t> period = ScanInt64(layout.GetRowHeadCell(row));
    if (layout.PlaceOf(row).IsTargetLine() && period && drawn.contains(*period)) return true;
  }
  return false;
}

void Pick(const CommandContext& context, PickPageKind page, const PlanKind& kind, const CDataTable& plans) {
  const LotteryContext& lottery = context.session.Lottery();
  const PickServices services = Services(context, page);
  const CChooserList& choosers = ChoosersFor(lottery, kind.type);
  std::vector<std::string> leftOut;
  std::vector<CRuleChoice> choices =
      ListChoices(choosers, plans, *MakePickMethod(services, kind.type), &leftOut);
  if (choices.empty() && !leftOut.empty()) {
    // The table holds rows, none of which a run could use: the message names them.
    const std::string& none = CTextTable::GetText(kind.noneOfferedText);
    return ui::ShowMessage(&context.owner, none + "\n" + LeftOutNote(kind.type, leftOut));
  }
  if (choices.empty()) return context.ShowMessage(kind.noneOfferedText);

  // A run planned from part of the draws would take the wrong reference draws, and a drawn target for one
  // that is not drawn.
  const HistoryDraws history(context);
  if (!history.IsWhole()) return history.TellNotWhole(context);
  // Listing the draws of a large history takes a while, which the window does not wait for.
  std::optional<PickPlanner> planner;
  ui::RunAwayFromWindow(context.owner, [&] { planner.emplace(lottery, history.Table(), page); });
  PickDialog dialog(page, kind.type, std::move(choices), choosers, context.session.Root(), leftOut);
  dialog.request = planner->Presets();
  if (dialog.DoModal(&context.owner) != ui::kIdOk) return;
  const CRuleChoice* choice = dialog.SelectedChoice();
  if (!choice) return context.ShowMessage(kind.noneChosenText);

  const CChooserEntry* chooser = choosers.FindByCode(choice->keyText);
  std::string options = chooser ? services.bridge.ShowChooserOptions(*chooser) : "";
  const CPickRowItem plan = MakePlanItem(choosers, plans, *choice);
  std::optional<CPickJob> job = planner->MakeJob(dialog.request, kind.type, plan);
  if (!job) return context.ShowMessage(texts::kInvalidTarget);
  job->chooseOptions = std::move(options);
  // Each choice was listed from `plans` or the choosers while the modal dialog held the window, so its row is
  // there; only a plan table without the chooser columns would lack one, and then there is nothing to run.
  // RunUnlessBusy has refused the command while the queue is busy, so the post is taken.
  if (plan.row) PostPickJob(context.session.Work(page).pickQueue, services, std::move(*job));
}

}  // namespace

void OnPickByRule(const CommandContext& context, PickPageKind page) {
  Pick(context, page, kByRule, LoadedTable(context.pages.Rules()));
}

void OnPickByScheme(const CommandContext& context, PickPageKind page) {
  if (const auto* schemes = context.pages.Schemes()) Pick(context, page, kByScheme, LoadedTable(*schemes));
}

void OnTallyPrizes(const CommandContext& context, PickPageKind page) {
  PickWork& work = context.session.Work(page);
  const RunKey run = work.state.ShownRun();
  if (!run.IsSet()) return context.ShowMessage(texts::kNoRunShown);  // The grid is empty then.
  const HistoryDraws history(context);
  if (!history.IsWhole()) return history.TellNotWhole(context);
  std::vector<CSelectedRowRef> draws = ListPeriods(context.session.Lottery(), history.Table());
  if (!AnyTargetDrawn(DetailLayout(context.session.Lottery()), LoadedTable(context.pages.Picks(page)), draws))
    return context.ShowMessage(texts::kNoDrawForTally);
  PostTallyJob(work.tallyQueue, Services(context, page),
               {.runAid = run.aid, .runId = run.id, .draws = std::move(draws)});
}

void ExportPicks(const CommandContext& context, PickPageKind page) {
  if (!context.session.Work(page).state.ShownRun().IsSet()) return context.ShowMessage(texts::kNoRunShown);
  const PicksGrid& grid = context.pages.Picks(page);
  CExportPicksDlg dialog;
  LeftOutPicks compound;
  dialog.text = FormatPickText(DetailLayout(context.session.Lottery()), LoadedTable(grid).CopyRows(),
                               grid.markedKeys, &compound);
  if (compound.count > 0) {
    ui::ShowMessage(&context.owner, fmt::sprintf(CTextTable::GetText(texts::kCompoundPicksNotExported),
                                                 compound.count, compound.first));
  }
  if (!dialog.text.empty()) dialog.DoModal(&context.owner);
}

namespace {

// The import is stored whole or not at all. A server that cannot be used, a full disk or a refused file is
// named, so that the user knows that the text was not at fault.
void TellImportRefused(const CommandContext& context, const FullDiskWatch& watch) {
  const int text = ServerTroubleTextOr(&context.session.GetDatabase(), texts::kImportIncomplete);
  const std::optional<std::string> disk =
      text == texts::kImportIncomplete
          ? DiskRefusalText(watch, texts::kDiskFullPicksNotImported, texts::kImportIncomplete)
          : std::nullopt;
  if (!disk) return context.ShowMessage(text);
  ui::ShowMessage(&context.owner, *disk);
}

}  // namespace

void ImportPicks(const CommandContext& context, PickPageKind page) {
  // Asked before the user types anything: imported picks for a drawn period are tallied as they are stored,
  // as those of a pick run are.
  const HistoryDraws history(context);
  if (!history.IsWhole()) return history.TellNotWhole(context);
  CImportPicksDlg dialog;
  dialog.description = CTextTable::GetText(texts::kMyPicks);
  if (dialog.DoModal(&context.owner) != ui::kIdOk) return;

  const DetailLayout layout(context.session.Lottery());
  ParsedPickText parsed = ParsePickText(layout, dialog.text, page);
  if (parsed.fault != PickTextFault::None && !ui::AskYesNo(&context.owner, parsed.FaultQuestion())) return;
  if (parsed.list.entries.empty()) return;
  std::vector<CSelectedRowRef> draws;
  ui::RunAwayFromWindow(context.owner,
                        [&] { draws = ListPeriods(context.session.Lottery(), history.Table()); });
  const FullDiskWatch watch;
  const std::optional<RunKey> run =
      StoreImportedPicks(context.session.GetDatabase(), layout, page, std::move(parsed.list),
                         dialog.description, context.session.Bridge(), draws);
  if (!run) return TellImportRefused(context, watch);
  context.pages.Picks(page).ReloadRun(*run);
}

}  // namespace zorvane
