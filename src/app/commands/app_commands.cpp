/*
 * Routes a grid button's command to the function that carries it out. Commands that come in a
 * single and a multi-period form sit in a table, which yields a handler, a page and the texts that
 * may refuse it; that page's own work is checked before the handler runs. Other commands go to a
 * switch, which checks no running work itself and ignores a command it does not list.
 */
#include "app/commands/app_commands.h"

#include "app/commands/pick_commands.h"
#include "app/commands/run_commands.h"
#include "dialogs/editor/plan_commands.h"
#include "model/texts/text_ids.h"
#include "report/installed_reports.h"
#include "report/report_launcher.h"

namespace zorvane {
namespace {

// The texts that refuse a command while its page is picking or tallying; 0 lets it run.
struct Refusal {
  int whilePicking = 0;
  int whileTallying = 0;
  int title = 0;
};

constexpr Refusal kNever{};
constexpr Refusal kWhilePicking{.whilePicking = texts::kPickPending};
constexpr Refusal kWhileTallying{.whileTallying = texts::kTallyPending};
// Filled by position, so the order of the fields in Refusal matters: picking text, tallying text,
// title.
constexpr Refusal kWhileBusy{texts::kPickPending, texts::kTallyPending};
constexpr Refusal kDeletingRefused{texts::kDeleteWhilePicking, texts::kDeleteWhileTallying, texts::kTryLater};

// A command that each picks page has.
struct PicksCommand {
  AppCommand single;
  AppCommand multi;
  Refusal refusal;
  void (*run)(const CommandContext&, PickPageKind);
};

// PickByRuleMulti, for example, matches the second column of the first row, so OnPickByRule runs
// for MultiPeriod. It is refused while that page picks, but not while that page tallies or the
// other page picks.
constexpr PicksCommand kPicksCommands[] = {
    {AppCommand::PickByRule, AppCommand::PickByRuleMulti, kWhilePicking, OnPickByRule},
    {AppCommand::PickByScheme, AppCommand::PickBySchemeMulti, kWhilePicking, OnPickByScheme},
    {AppCommand::TallyPrizes, AppCommand::TallyPrizesMulti, kWhileTallying, OnTallyPrizes},
    {AppCommand::ExportPicks, AppCommand::ExportPicksMulti, kWhileBusy, ExportPicks},
    {AppCommand::ImportPicks, AppCommand::ImportPicksMulti, kWhileBusy, ImportPicks},
    {AppCommand::QueryPastRuns, AppCommand::QueryPastRunsMulti, kNever, OnPastRuns},
    {AppCommand::DeleteCurrentRun, AppCommand::DeleteCurrentRunMulti, kDeletingRefused, DeleteCurrentRun},
    {AppCommand::DeleteAllRuns, AppCommand::DeleteAllRunsMulti, kDeletingRefused, DeleteAllRuns},
};

void RunUnlessBusy(const CommandContext& context, const PicksCommand& command, PickPageKind page) {
  const PickWork& work = context.session.Work(page);
  const auto& [whilePicking, whileTallying, title] = command.refusal;
  // Picking is tested first, so its text is the one shown when both jobs run and both have a text.
  if (whilePicking != 0 && work.IsPicking()) return context.ShowMessage(whilePicking, title);
  if (whileTallying != 0 && work.IsTallying()) return context.ShowMessage(whileTallying, title);
  command.run(context, page);
}

}  // namespace

void OnAppCommand(const CommandContext& context, AppCommand command) {
  for (const PicksCommand& row : kPicksCommands) {
    if (command == row.single) return RunUnlessBusy(context, row, PickPageKind::SinglePeriod);
    if (command == row.multi) return RunUnlessBusy(context, row, PickPageKind::MultiPeriod);
  }
  switch (command) {
    case AppCommand::StatisticsReport:
      // std::cref keeps the callable from copying the environment and the bridge, so both must
      // outlive its use.
      return OpenStatisticsReport(
          &context.owner, context.session.Environment(), context.session.ReportDraws(),
          LoadedTable(context.pages.History()),
          std::bind_front(AddInstalledReports, std::cref(context.session.Environment()),
                          std::cref(context.session.Bridge())));
    case AppCommand::NewRule:
      return OnNewRule(context.ForEditors(), context.pages.Rules());
    case AppCommand::EditRule:
      return OnEditRule(context.ForEditors(), context.pages.Rules());
    case AppCommand::NewScheme:
      // Schemes() can be null, and the command then does nothing.
      if (context.pages.Schemes()) OnNewScheme(context.ForEditors(), *context.pages.Schemes());
      return;
    case AppCommand::EditScheme:
      if (context.pages.Schemes()) OnEditScheme(context.ForEditors(), *context.pages.Schemes());
      return;
    default:
      return;
  }
}

}  // namespace zorvane
