#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/lottery/lottery_context.h"
#include "model/table/data_row.h"

namespace zorvane {

enum class DetailRowClass {
  Header = 995,
  AllTargetsSummary = 996,
  Target = 997,
  Reference = 998,
  TargetSummary = 999,
  Pick = 1000,
};

// Block numbers ("iid"). The n-th target has kTargetBlocks + n.
inline constexpr int kHeaderBlock = 1001;
inline constexpr int kAllTargetsBlock = 2001;
inline constexpr int kTargetBlocks = 10000;

// Line numbers within a block ("oid"). The n-th pick has kStatisticsLine + n.
inline constexpr int kFirstLine = 1001;
inline constexpr int kReferenceHeadingLine = 2001;
inline constexpr int kTargetSummaryLine = 3001;
inline constexpr int kStatisticsLine = 10000;

// Where a detail row stands in its run.
struct DetailPlace {
  int iid = 0;
  int oid = 0;
  DetailRowClass rowClass{};

  bool IsTargetLine() const { return rowClass == DetailRowClass::Target && oid == kFirstLine; }
  bool IsPick() const { return rowClass == DetailRowClass::Pick && oid > kStatisticsLine; }
  friend auto operator<=>(const DetailPlace&, const DetailPlace&) = default;
};

// The columns of one ball group, each list in position order.
struct GroupColumns {
  std::span<const int> PickColumns() const { return std::span(balls).first(group->GetChooseBallCount()); }
  std::span<const int> ResultColumns() const { return std::span(balls).first(group->GetResultBallCount()); }
  // With two digits where the group has such balls.
  std::string FormatBall(int number) const;

  const CBallGroup* group = nullptr;
  int groupCell = 0;
  std::vector<int> balls{};
  int hitCount = 0;
  std::vector<int> hitMarks{};
  std::vector<int> drawn{};  // In the history table.
};

struct PrizeColumns {
  const CGameClass* gameClass = nullptr;
  int code = 0;
  int name = 0;
};

// The numbers in those cells, with 0 for a cell that holds none.
std::vector<int> ReadNumbers(const CDataRow& row, std::span<const int> columns);

// Where the detail rows of the active lottery kind keep what, and how they are read. It is good until
// another kind is activated, and never changes.
struct DetailLayout {
  explicit DetailLayout(const LotteryContext& activeKind);

  DetailPlace PlaceOf(const CDataRow& row) const;
  // Empty when there is no such column.
  const std::string& GetRowCellByName(const CDataRow& row, std::string_view column) const;
  // The value that goes with the line's caption, in whichever column after the caption it was stored.
  std::string GetRowHeadCell(const CDataRow& row) const;
  // "03 09 12 20 27 31, 07", of a detail row and of a history row.
  std::string FormatPickNumbers(const CDataRow& row) const;
  std::string FormatDrawNumbers(const CDataRow& draw) const;
  // 0 for no valid pick, 1 for a simple one, 1 + n when all of its n groups are compound.
  int CheckPickRow(const CDataRow& row) const;

  const LotteryContext lottery;
  const CTableSchema& table;  // In the kind's catalogue, which stays until the next activation.
  const int aid, id, iid, oid, rowClass, tid, head, tail;
  int drawPeriod = 0;  // In the history table.
  std::vector<GroupColumns> groups;
  std::vector<PrizeColumns> prizes;
};

}  // namespace zorvane
