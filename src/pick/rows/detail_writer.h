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
  DetailWriter(RowBuilder builder, Database& database)
      : RowBuilder(std::move(builder)), database_(database) {}

  [[nodiscard]] bool InsertChooseDetail(CDataRow row, CPickJob& job) const;
  // The target line.
  [[nodiscard]] bool AddChooseResultRows(CPickJob& job, int iid, const CPickTask& task) const;
  // The reference heading and draws, when the task asks for any.
  [[nodiscard]] bool AddChooseCountRows(CPickJob& job, int iid, const CPickTask& task) const;
  // The statistics line.
  [[nodiscard]] bool AddChooseBallRows(CPickJob& job, int iid, const CNumberStatisticList* numbers) const;
  [[nodiscard]] bool AddChooseSummaryRows(CPickJob& job, int iid, const CPrizeStatistics& prizes) const;

  [[nodiscard]] bool UpdateChooseDetail(const CDataRow& row) const;
  [[nodiscard]] bool UpdateTargetRow(int iid, std::string_view period, const CDataRow& draw) const;
  // The prize lines only: the number of bets never changes.
  [[nodiscard]] bool UpdateChooseSummaryRows(int iid, const CPrizeStatistics& prizes) const;

 private:
  Database& database_;
};

}  // namespace zorvane
