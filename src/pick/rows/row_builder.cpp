/*
 * Builds detail rows in memory from picks, draws and statistics; nothing is stored here. The row
 * makers start from MakeChooseDetailRow, which fills the run's key, the place and the caption, and
 * then add their own cells through the layout's positions. The texts written here are read again
 * elsewhere: the brackets in a group cell tell CheckPickRow what kind of pick it has, and block
 * and line numbers tell PlaceOf where the row belongs.
 */
#include "pick/rows/row_builder.h"

#include <fmt/printf.h>

#include <algorithm>

#include "model/pick/ranked_list.h"
#include "model/rule/rule.h"
#include "model/texts/text_ids.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// `position` 0 stands for all positions.
std::string DescribeStatistics(const GroupColumns& columns, const CNumberStatisticGroup& numbers,
                               int position) {
  CNumberValueList ranked;
  for (const CNumberStatistic& ball : numbers.statistics) {
    // The value at `position` serves as the rank, and the list decides the order in which the
    // balls are shown.
    ranked.Insert({.rank = ball.GetFirstValue(position), .number = ball.GetNumber()});
  }
  std::vector<std::string> entries;
  for (const CNumberValue& ball : ranked) {
    // Ball 7 with the value 12 becomes "07[12]" in a group that has two-digit balls.
    entries.push_back(fmt::sprintf("%s[%d]", columns.FormatBall(ball.number), ball.rank));
  }
  return columns.group->GetResultName() + (position > 0 ? std::to_string(position) : "") +
         CTextTable::GetText(texts::kDetailOrderedByHistory) + Join(entries, ",") + ")";
}

std::string ListBalls(const GroupColumns& columns, std::span<const int> numbers) {
  std::string text = "(";
  for (const int number : numbers) {
    // A size above 1 means that a ball already follows the bracket. The balls 3 and 9 give
    // "(03,09)", and an empty list gives "()".
    if (text.size() > 1) text += ',';
    text += columns.FormatBall(number);
  }
  return text += ')';
}

std::vector<int> InShownOrder(const CBallGroup& group, std::vector<int> numbers) {
  // Sorting is left out as soon as either order setting is in use, because the sequence then has
  // to be kept.
  if (group.GetOrder() == 0 && group.GetOrderEx() == 0) std::ranges::sort(numbers);
  return numbers;
}

// The group cell lists the pool sets, and the ball cells get the result.
bool WriteSimplePick(CDataRow& row, const GroupColumns& columns, const CChooseGroup& picked,
                     PickClass pickClass) {
  std::vector<int> numbers;
  for (const CChooseBallSet& set : picked.resultSets) {
    // A single pick must have exactly one ball in each result set; other simple picks may spread
    // their balls over the sets in any way.
    if (pickClass == PickClass::Single && set.balls.GetCount() != 1) return false;
    numbers.insert(numbers.end(), set.balls.begin(), set.balls.end());
  }
  // The total must fill the pick cells exactly. The check stands before the first write, and it
  // also keeps the index below within `balls`.
  if (numbers.size() != columns.PickColumns().size()) return false;
  numbers = InShownOrder(*columns.group, std::move(numbers));
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    row.SetValue(columns.balls[i], columns.FormatBall(numbers[i]));
  }
  std::string pools;
  // The sets follow each other without a separator, as in "(01,02)(05,06)".
  for (const CChooseBallSet& set : picked.poolSets) pools += ListBalls(columns, set.balls.Entries());
  return row.SetValue(columns.groupCell, pools);
}

bool WriteCompoundPick(CDataRow& row, const GroupColumns& columns, const CChooseGroup& picked,
                       const CRule* rule) {
  const CRuleBallGroup* plan = rule ? rule->FindBallGroup(picked.code) : nullptr;
  std::string text;
  for (const CChooseBallSet& set : picked.resultSets) {
    const CRuleGroupItem* item = plan ? plan->FindItemById(set.position) : nullptr;
    // The rule's output count goes before the set's own count when the rule has an item for that
    // position. A count of 5 gives "[5](01,02,...)", and a set whose count is below 1 is left out.
    const int count = item ? item->outputCount : set.chooseCount;
    if (count < 1) continue;
    text +=
        fmt::sprintf("[%d]", count) + ListBalls(columns, InShownOrder(*columns.group, set.balls.Entries()));
  }
  return row.SetValue(columns.groupCell, text);
}

}  // namespace

RowBuilder::RowBuilder(const DetailLayout& layout, RunKey run) : layout_(layout), run_(std::move(run)) {}

CDataRow RowBuilder::MakeChooseDetailRow(DetailPlace place, std::string_view head, std::string_view value,
                                         std::string_view tail) const {
  // Each field of the table starts as an empty text, so cells that no maker fills stay empty and
  // not absent.
  CDataRow row(std::vector<std::string>(layout_.table.GetFieldCount()));
  row.SetValue(layout_.aid, run_.aid);
  row.SetValue(layout_.id, run_.id);
  row.SetValue(layout_.iid, std::to_string(place.iid));
  row.SetValue(layout_.oid, std::to_string(place.oid));
  row.SetValue(layout_.rowClass, std::to_string(static_cast<int>(place.rowClass)));
  row.SetValue(layout_.head, head);
  row.SetValue(valueColumn_, value);
  row.SetValue(layout_.tail, tail);
  return row;
}

CDataRow RowBuilder::MakeDrawRow(DetailPlace place, std::string_view head, std::string_view period,
                                 const CDataRow* draw) const {
  CDataRow row = MakeChooseDetailRow(place, head, period);
  // Without a draw the ball cells stay empty. UpdateTargetRow can later fill them by building the
  // same place with the draw.
  if (!draw) return row;
  for (const GroupColumns& columns : layout_.groups) {
    const std::vector<int> numbers = ReadNumbers(*draw, columns.drawn);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // Draws get two digits in any group: 7 is stored as "07" even where FormatBall would write
      // "7". Comparisons read the cells as numbers, so the two forms are equal there.
      row.SetValue(columns.balls[i], fmt::sprintf("%02d", numbers[i]));
    }
  }
  return row;
}

CDataRow RowBuilder::MakeTargetRow(int iid, std::string_view period, const CDataRow* draw) const {
  return MakeDrawRow({iid, kFirstLine, DetailRowClass::Target},
                     CTextTable::GetText(texts::kDetailTargetPeriod), period, draw);
}

CDataRow RowBuilder::MakeReferenceHeading(int iid) const {
  return MakeChooseDetailRow({iid, kReferenceHeadingLine, DetailRowClass::Reference},
                             CTextTable::GetText(texts::kDetailReferences));
}

CDataRow RowBuilder::MakeReferenceRow(int iid, int reference, const CDataRow& draw) const {
  return MakeDrawRow({iid, kReferenceHeadingLine + reference, DetailRowClass::Reference}, {},
                     std::to_string(ToInt64(draw.GetValue(layout_.drawPeriod))), &draw);
}

CDataRow RowBuilder::MakeStatisticsRow(int iid, const CNumberStatisticList* numbers) const {
  // This line has the class of a pick but stands at kStatisticsLine itself, so IsPick leaves it
  // out. That matters because its group cells contain "[", which CheckPickRow would take for a
  // compound pick.
  CDataRow row = MakeChooseDetailRow({iid, kStatisticsLine, DetailRowClass::Pick},
                                     CTextTable::GetText(texts::kDetailPicks));
  for (const GroupColumns& columns : layout_.groups) {
    const CNumberStatisticGroup* group = numbers ? numbers->FindGroup(columns.group->GetCode()) : nullptr;
    if (!group) continue;
    row.SetValue(columns.groupCell, DescribeStatistics(columns, *group, 0));
    // Only ordered groups also get statistics for each position, in the cell of that position.
    if (columns.group->GetOrder() == 0) continue;
    for (int position = 1; position <= columns.group->GetResultBallCount(); ++position) {
      row.SetValue(columns.balls[position - 1], DescribeStatistics(columns, *group, position));
    }
  }
  // The prize names head the columns in which the picks below carry theirs.
  for (const PrizeColumns& prize : layout_.prizes) row.SetValue(prize.name, prize.gameClass->GetName());
  return row;
}

std::vector<CDataRow> RowBuilder::MakeSummaryRows(int iid, const CPrizeStatistics& prizes) const {
  // The block number alone selects the totals: kAllTargetsBlock uses the sums over all periods,
  // and any other block those of the current period.
  const bool all = iid == kAllTargetsBlock;
  const int grouped = all ? prizes.allPeriodsGroupedCount : prizes.periodGroupedCount;
  // A factor of 0 turns the summary off, unless there are grouped picks to report as untallied.
  if (grouped == 0 && prizes.betFactor == 0) return {};
  DetailPlace place = all ? DetailPlace{iid, kFirstLine, DetailRowClass::AllTargetsSummary}
                          : DetailPlace{iid, kTargetSummaryLine, DetailRowClass::TargetSummary};
  const std::string caption =
      CTextTable::GetText(all ? texts::kDetailAllTargetsSummary : texts::kDetailTargetSummary) +
      std::to_string(all ? prizes.allPeriodsBetCount : prizes.periodBetCount) + "):";
  std::vector<CDataRow> rows = {MakeChooseDetailRow(place, caption)};
  // A zero would read as a result for picks that were never checked.
  const std::string untallied =
      grouped > 0 ? fmt::sprintf(CTextTable::GetText(texts::kGroupedPicksUntallied), grouped) : "";
  for (std::size_t i = 0; i < prizes.classes.size(); ++i) {
    // A lone class uses the value column next to the caption. Several classes each use their prize
    // name column, so `classes` must be in the same order as the layout's prizes.
    const int column = prizes.classes.size() == 1 ? valueColumn_ : layout_.prizes[i].name;
    rows.front().SetValue(column, grouped > 0 ? untallied : prizes.classes[i].name);
    // With grouped picks the caption row is the only one.
    if (grouped > 0) continue;
    std::size_t line = 0;
    for (const CPrizeStatisticsItem& prize : prizes.classes[i].items) {
      // The classes share their lines side by side, and a row is added only when a class has more
      // prizes than those before it. Classes with 2 and 3 prizes make a caption and three lines,
      // numbered 3001 to 3004 for a target. The numbering follows from the prize lists alone, so
      // UpdateSummaryRows reaches the same lines again.
      if (++line == rows.size()) {
        ++place.oid;
        rows.push_back(MakeChooseDetailRow(place));
      }
      const int count = all ? prize.allPeriodsCount : prize.periodCount;
      rows[line].SetValue(column, prize.name + ": " + prizes.FormatCount(count));
    }
  }
  return rows;
}

std::optional<CDataRow> RowBuilder::MakePickRow(int iid, int oid, std::string_view period,
                                                const CLotteryChoose& pick, PickClass pickClass,
                                                const CRule* rule) const {
  CDataRow row = MakeChooseDetailRow({iid, oid, DetailRowClass::Pick});
  row.SetValue(layout_.tid, period);
  for (const GroupColumns& columns : layout_.groups) {
    const CChooseGroup* picked = pick.FindGroup(columns.group->GetCode());
    // A missing group drops the whole row, so no partly filled pick leaves this method. The same
    // holds for a group that does not fit its cells.
    if (!picked) return std::nullopt;
    // The rule matters only to grouped picks, and without one the sets' own counts apply.
    const bool written = pickClass == PickClass::Grouped ? WriteCompoundPick(row, columns, *picked, rule)
                                                         : WriteSimplePick(row, columns, *picked, pickClass);
    if (!written) return std::nullopt;
  }
  return row;
}

}  // namespace zorvane
