#pragma once

#include <string_view>

#include "model/pick/pick_job.h"
#include "pick/rows/row_builder.h"

namespace zorvane {

class Database;

// Stores the detail rows of one run. Every operation is false when the database refused a row; only rows that
// it took reach the job's result rows.
class DetailWriter : public RowBuilder {
 public:
  // `database` and the builder's layout must outlive the writer.
  DetailWriter(RowBuilder builder, Database& database)
      : RowBuilder(std::move(builder)), database_(database) {}

  [[nodiscard]] bool InsertChooseDetail(CDataRow row, CPickJob& job) const;
  [[nodiscard]] bool AddTargetLine(CPickJob& job, int iid, const CPickTask& task) const;
  // The reference heading and draws, when the task asks for any.
  [[nodiscard]] bool AddReferenceRows(CPickJob& job, int iid, const CPickTask& task) const;
  [[nodiscard]] bool AddStatisticsLine(CPickJob& job, int iid, const CNumberStatisticList* numbers) const;
  [[nodiscard]] bool AddSummaryRows(CPickJob& job, int iid, const CPrizeStatistics& prizes) const;

  [[nodiscard]] bool UpdateChooseDetail(const CDataRow& row) const;
  [[nodiscard]] bool UpdateTargetRow(int iid, std::string_view period, const CDataRow& draw) const;
  // The prize lines only: the number of bets never changes.
  [[nodiscard]] bool UpdateSummaryRows(int iid, const CPrizeStatistics& prizes) const;

 private:
  Database& database_;
};

}  // namespace zorvane
