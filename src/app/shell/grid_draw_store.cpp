#include "app/shell/grid_draw_store.h"

#include <utility>

#include "exchange/records/draw_admission.h"
#include "platform/number_text.h"

namespace zorvane {

// After a failed load the grid does not show which draws the database has.
std::string GridDrawStore::GetNextPeriod() {
  if (history_.dataSet.table.GetLoadStatus().error) return {};
  return history_.records.NextColumnValue(kPeriodColumn).value_or("");
}

bool GridDrawStore::HoldsPeriod(std::string_view period) {
  // The grid has the unsaved draws; the database has those that a restore or a script brought since the load.
  if (!std::exchange(periodsAsked_, true))
    periods_ = ReadHeldPeriods(history_.dataSet, history_.records.GetDatabase());
  return !periods_ || periods_->contains(ToInt64(period));
}

int GridDrawStore::StoreDraws(const std::vector<EsXmlNode>& records) {
  const int before = history_.dataSet.table.GetRowCount();
  for (const EsXmlNode& record : records)
    history_.AddRecord(record, RecordPosition::First, kDownloadedChange);
  history_.SaveChanges(kDownloadedChange);
  history_.RevertChanges(kDownloadedChange);
  return history_.dataSet.table.GetRowCount() - before;
}

}  // namespace zorvane
