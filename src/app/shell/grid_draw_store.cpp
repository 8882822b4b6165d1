#include "app/shell/grid_draw_store.h"

#include "platform/number_text.h"

namespace zorvane {
namespace {

constexpr std::string_view kPeriodColumn = "id";

}  // namespace

// After a failed load the grid does not show which draws the database has.
std::string GridDrawStore::GetNextPeriod() {
  if (history_.dataSet.table.GetLoadStatus().error) return {};
  return history_.records.NextColumnValue(kPeriodColumn).value_or("");
}

bool GridDrawStore::HoldsPeriod(std::string_view period) {
  if (!periods_) {
    const CDataTable& table = history_.dataSet.table;
    const int column = table.FindColumn(kPeriodColumn);
    periods_.emplace();
    for (const CDataRow& row : table.CopyRows()) periods_->insert(ToInt64(row.GetValue(column)));
  }
  return periods_->contains(ToInt64(period));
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
