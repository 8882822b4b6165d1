/*
 * Sends the rows that the RowBuilder base makes to the database, and mirrors accepted inserts in
 * the job's result rows. Updates go to the database alone, so a job's copies do not follow them.
 * No transaction is opened here: rows stored before a refusal stay stored.
 */
#include "pick/rows/detail_writer.h"

#include "database/database.h"
#include "database/sql_builders.h"

namespace zorvane {

bool DetailWriter::InsertChooseDetail(CDataRow row, CPickJob& job) const {
  // The statement is built before the row is moved into the job.
  if (!database_.Execute(BuildInsertSql(row, Layout().table))) return false;
  job.resultRows.push_back(std::move(row));
  return true;
}

bool DetailWriter::AddTargetLine(CPickJob& job, int iid, const CPickTask& task) const {
  return InsertChooseDetail(MakeTargetRow(iid, task.targetPeriod, task.target.row.get()), job);
}

bool DetailWriter::AddReferenceRows(CPickJob& job, int iid, const CPickTask& task) const {
  if (task.referencePeriods < 1) return true;
  if (!InsertChooseDetail(MakeReferenceHeading(iid), job)) return false;
  bool allStored = true;
  for (int reference = 1; reference <= task.GetReferenceCount(); ++reference) {
    const auto& draw = task.GetReferenceAt(reference)->row;
    // One refused draw does not stop the others. A draw without a row is skipped but keeps its
    // number, so if the second is absent the lines run 2002, 2004.
    if (draw && !InsertChooseDetail(MakeReferenceRow(iid, reference, *draw), job)) allStored = false;
  }
  return allStored;
}

bool DetailWriter::AddStatisticsLine(CPickJob& job, int iid, const CNumberStatisticList* numbers) const {
  return InsertChooseDetail(MakeStatisticsRow(iid, numbers), job);
}

bool DetailWriter::AddSummaryRows(CPickJob& job, int iid, const CPrizeStatistics& prizes) const {
  for (CDataRow& row : MakeSummaryRows(iid, prizes)) {
    if (!InsertChooseDetail(std::move(row), job)) return false;
  }
  return true;
}

bool DetailWriter::UpdateChooseDetail(const CDataRow& row) const {
  const std::optional<Statement> update = BuildUpdateSql(row, Layout().table);
  // When no update statement can be built, the result is false as well.
  return update && database_.Execute(*update);
}

bool DetailWriter::UpdateTargetRow(int iid, std::string_view period, const CDataRow& draw) const {
  return UpdateChooseDetail(MakeTargetRow(iid, period, &draw));
}

bool DetailWriter::UpdateSummaryRows(int iid, const CPrizeStatistics& prizes) const {
  const std::vector<CDataRow> rows = MakeSummaryRows(iid, prizes);
  // Row 0 is the caption line. Without prize lines there is nothing to update, which counts as
  // success.
  for (std::size_t line = 1; line < rows.size(); ++line) {
    if (!UpdateChooseDetail(rows[line])) return false;
  }
  return true;
}

}  // namespace zorvane
