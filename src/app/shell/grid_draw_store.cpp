#include "app/shell/grid_draw_store.h"

#include <utility>

#include "database/database.h"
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
  if (!std::exchange(periodsAsked_, true)) periods_ = ReadPeriods();
  return !periods_ || periods_->contains(ToInt64(period));
}

// The grid has the unsaved draws; the database has those that a restore or a script brought since the load.
std::optional<std::set<std::int64_t>> GridDrawStore::ReadPeriods() const {
  const CDataTable& table = history_.dataSet.table;
  const int column = table.FindColumn(kPeriodColumn);
  const auto stored = history_.records.GetDatabase()->Query(Statement(history_.dataSet.schema.name));
  if (!stored) return std::nullopt;
  std::set<std::int64_t> periods;
  for (const CDataRow& row : stored->rows) periods.insert(ToInt64(row.GetValue(column)));
  for (const CDataRow& row : table.CopyRows()) periods.insert(ToInt64(row.GetValue(column)));
  return periods;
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
