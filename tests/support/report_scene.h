#pragma once

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/table/data_set.h"
#include "report/draw_snapshot.h"
#include "support/test_lottery.h"

namespace zorvane::test {

// A lottery with a history of made-up draws, which is the same on every run.
struct ReportScene {
  static constexpr int kFirstPeriod = 981;  // The periods grow by a digit on the way.

  ReportScene(std::string_view code, int drawCount) : lottery(code) {
    std::minstd_rand random(7);
    const CTableSchema& history = lottery.Table(table_key::kHistory);
    for (int draw = 0; draw < drawCount; ++draw) {
      CDataRow& row = rows.emplace_back(history.NewDefaultRow());
      row.SetValue(history.PositionOfField("id"), std::to_string(kFirstPeriod + draw));
      for (const auto& group : Balls().Groups()) {
        std::vector<int> left = group->Numbers();
        for (int position = 1; position <= group->GetResultBallCount(); ++position) {
          const auto ball = left.begin() + random() % left.size();
          row.SetValue(history.PositionOfField(group->GetColumnName(position)), std::to_string(*ball));
          if (group->GetRepeat() == 0) left.erase(ball);
        }
      }
    }
    draws.Take(rows);
    page.Describe(history);
    for (CDataRow row : rows) {
      row.SetValue(history.PositionOfField("aid"), "draw" + row.GetValue(history.PositionOfField("id")));
      if (!page.table.InsertRow(CDataTable::kAppend, std::move(row)))
        throw std::logic_error("a draw is refused");
    }
  }

  const CLotteryBall& Balls() const { return lottery.Context().balls; }

  TestLottery lottery;
  std::vector<CDataRow> rows;  // The oldest first.
  CDataSet page;               // The same rows, as the history page holds them.
  DrawSnapshot draws{lottery.Environment()};
};

}  // namespace zorvane::test
