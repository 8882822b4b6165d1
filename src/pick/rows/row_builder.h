#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/pick/lottery_choose.h"
#include "model/statistics/number_statistic.h"
#include "model/statistics/prize_statistics.h"
#include "pick/page_state.h"
#include "pick/rows/detail_layout.h"

namespace zorvane {

struct CRule;

// Builds the detail rows of one run, and stores nothing. A `draw` is a row of the history table.
class RowBuilder {
 public:
  // `layout` must outlive the builder.
  RowBuilder(const DetailLayout& layout, RunKey run);

  const DetailLayout& Layout() const { return layout_; }

  CDataRow MakeChooseDetailRow(DetailPlace place, std::string_view head = {}, std::string_view value = {},
                               std::string_view tail = {}) const;
  // `draw` is null while the period is not drawn.
  CDataRow MakeTargetRow(int iid, std::string_view period, const CDataRow* draw) const;
  CDataRow MakeReferenceHeading(int iid) const;
  // Reference draws count from 1.
  CDataRow MakeReferenceRow(int iid, int reference, const CDataRow& draw) const;
  // `numbers` may be null.
  CDataRow MakeStatisticsRow(int iid, const CNumberStatisticList* numbers) const;
  // The heading and the prize lines of a target, or of all targets for kAllTargetsBlock. Bets that hold a
  // compound pick, whose prizes are never counted, get the heading alone, which says so; otherwise no rows
  // once a compound pick has met a draw.
  std::vector<CDataRow> MakeSummaryRows(int iid, const CPrizeStatistics& prizes) const;
  // None when the pick lacks a set or a number. The counts of a grouped pick are the rule's, or without a
  // rule those of the result sets.
  std::optional<CDataRow> MakePickRow(int iid, int oid, std::string_view period, const CLotteryChoose& pick,
                                      PickClass pickClass, const CRule* rule) const;

 private:
  CDataRow MakeDrawRow(DetailPlace place, std::string_view head, std::string_view period,
                       const CDataRow* draw) const;

  const DetailLayout& layout_;
  RunKey run_;
  const int valueColumn_ = layout_.head + 1;  // A line's value follows its caption.
};

}  // namespace zorvane
