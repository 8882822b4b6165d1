/*
 * Settles in the constructor which table of draws a job gets, so that a caller only has to ask
 * IsWhole() before it uses Table().
 */
#include "app/commands/history_draws.h"

#include "database/database.h"
#include "model/texts/text_ids.h"
#include "ui/wait.h"

namespace zorvane {

HistoryDraws::HistoryDraws(const CommandContext& context) : grid_(LoadedTable(context.pages.History())) {
  const CIDataWindowCntCoreHistory& history = context.pages.History();
  // The load status is final here, because LoadedTable waited for the load when grid_ was set.
  if (history.FilterText().empty() && !grid_.GetLoadStatus().error) return;
  const CTableSchema* schema = context.session.Lottery().schemas.FindTable(table_key::kHistory);
  auto stored = std::make_unique<CDataSet>(DataTableOptions{.source = &context.session.GetDatabase()});
  // Cleared before the schema check, so a missing schema also counts as not whole, with no server
  // text.
  whole_ = false;
  if (!schema) return;
  stored->Describe(*schema, history.dataSet.schema.name);
  ui::RunAwayFromWindow(context.owner, [&] {
    whole_ = stored->table.LoadNow(stored->schema.name);
    if (!whole_) serverTrouble_ = ServerTroubleTextOr(&context.session.GetDatabase(), 0);
  });
  if (whole_) stored_ = std::move(stored);
}

void HistoryDraws::TellNotWhole(const CommandContext& context) const {
  std::string text = CTextTable::GetText(texts::kHistoryDrawsUnread);
  if (serverTrouble_ != 0) text += "\n" + CTextTable::GetText(serverTrouble_);
  ui::ShowMessage(&context.owner, text);
}

}  // namespace zorvane
