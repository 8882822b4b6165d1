#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/table/data_row.h"
#include "platform/lock.h"
#include "zorvane/es_object.h"
#include "zorvane/history_access.h"
#include "zorvane/report.h"

namespace zorvane {

class CCoreEnvironment;
class CDataTable;
class DrawCheck;

// The draws as reports see them, and functions that are called outside a pick run. The main window owns one,
// which holds draws only while the report dialog is open. Any thread may read it.
class DrawSnapshot final : public UncountedObject<IReportDataSource, IHistoryAccess> {
 public:
  // `environment` must outlive the snapshot.
  explicit DrawSnapshot(const CCoreEnvironment& environment) : environment_(environment) {}

  // Keeps the cells of those rows of the history that have a period and a whole draw, in the order of their
  // periods. The table is read as it is at one moment, under its lock.
  void Take(const CDataTable& history);
  void Take(std::span<const CDataRow> historyRows);
  void Clear();

  // What GetLotteryText hands out; empty when no kind is active.
  std::string DefinitionText() const;

  bool GetLotteryText(char** out) override;
  bool GetLotteryTextStr(std::string& out) override;
  int GetDrawRange(char** newest, char** oldest) override;
  int GetDrawRangeStr(std::string& newest, std::string& oldest) override;
  bool GetDrawId(int position, char** out) override { return GetDrawCell(position, kIdColumn, out); }
  bool GetDrawIdStr(int position, std::string& out) override {
    return GetDrawCellStr(position, kIdColumn, out);
  }
  int FindDrawNumber(const char* id) override;
  bool GetDrawBall(int position, const char* group, int index, char** out) override;
  bool GetDrawCell(int position, const char* column, char** out) override;
  bool GetDrawBallStr(int position, const char* group, int index, std::string& out) override;
  bool GetDrawCellStr(int position, const char* column, std::string& out) override;

  int CheckHistoryRecordCount() override;
  bool CheckMaxHistoryRecordId(char** out) override { return GiveId(1, out); }
  bool CheckMinHistoryRecordId(char** out) override { return GiveId(CheckHistoryRecordCount(), out); }
  int CheckHistoryRecordNumber(const char* id) override { return FindDrawNumber(id); }
  bool CheckHistoryRecordId(int position, char** out) override { return GetDrawId(position, out); }
  bool CheckHistoryRecordDataEx(int position, const char* group, int index, char** out) override {
    return GetDrawBall(position, group, index, out);
  }
  bool CheckHistoryRecordData(int position, const char* column, char** out) override {
    return GetDrawCell(position, column, out);
  }

 private:
  static constexpr const char* kIdColumn = "id";

  // A draw's text starts at `text` in Draws::cells; its cells end at `cellCount` consecutive entries of
  // Draws::cellEnds from `firstCell`, counted from that start, so that they need only four bytes each.
  struct Draw {
    std::int64_t period;
    std::size_t text;
    std::size_t firstCell;
    int cellCount;
  };
  // What Take builds before it takes the lock: the cells of a long history lie in one text rather than in a
  // string each, which is many times quicker to build and to let go.
  struct Draws {
    std::vector<Draw> draws;
    std::string cells;
    std::vector<std::uint32_t> cellEnds;
  };

  static void Reserve(Draws& kept, int rows, int columns);
  // Appends `row` when it has a period and a whole draw.
  void Keep(const CDataRow& row, const DrawCheck& check, int idColumn, Draws& kept) const;
  void Replace(Draws kept);
  struct BallColumn {
    std::string group;
    int index;
    int position;
  };

  // Hands out the empty text when there is no such draw.
  bool GiveId(int position, char** out);
  // The text of a cell; false, with the empty text, when there is no such draw or column.
  bool CellText(int position, int columnPosition, std::string& out) const;
  // 0 when the history table has no such column.
  int ColumnPosition(std::string_view name) const;
  // The same for a ball's column, looked up once for each while the draws are held, since a report reads
  // every ball of every draw.
  int BallColumnPosition(std::string_view group, int index);

  const CCoreEnvironment& environment_;
  RecursiveLock lock_;
  Draws held_;  // The newest first.
  std::vector<BallColumn> ballColumns_;
};

}  // namespace zorvane
