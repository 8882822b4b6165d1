#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lottery/lottery_context.h"
#include "model/table/data_row.h"

namespace zorvane {

// Whether a row of the history table holds a whole draw: a ball of its group in every position, and none
// more often than the group's "repeat" value permits. Only such rows serve as targets and in tallies.
bool ValidateDrawNumbers(const LotteryContext& lottery, const CDataRow& row);

// The first ball column that keeps the row from holding a whole draw, the second of two equal balls where
// one is too many; none when it holds one. Empty without a history table.
std::optional<std::string> FindFaultyBall(const LotteryContext& lottery, const CDataRow& row);

// The group whose balls the history column holds; none for any other column.
const CBallGroup* FindGroupOfColumn(const CLotteryBall& balls, std::string_view column);

// The same check for many rows, which finds the ball columns once. `lottery` must outlive it and stay as
// it is meanwhile.
class DrawCheck {
 public:
  explicit DrawCheck(const LotteryContext& lottery);

  // As FindFaultyBall.
  std::optional<std::string> FaultyBall(const CDataRow& row) const;
  bool IsWhole(const CDataRow& row) const { return !FaultyBall(row); }

 private:
  struct Column {
    std::string name;
    int position;  // In the history table.
  };
  struct Group {
    const CBallGroup* group;
    std::vector<Column> columns;
  };

  bool hasHistory_ = false;
  std::vector<Group> groups_;
};

}  // namespace zorvane
