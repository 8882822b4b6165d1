/*
 * Compares picks with draws, writes the hits and prizes into the pick's cells, and adds up those
 * cells for the summaries. FillBallSuffixColumns has to run before CountPickPrizes for a drawn
 * target, because the counting reads prize codes back from the row instead of working them out
 * again. CheckPickRow decides the path: simple picks are marked and counted, while a compound pick
 * that meets a valid draw only sets the bet factor to 0.
 */
#include "pick/rows/prize_check.h"

#include <algorithm>
#include <limits>

#include "expression/filter/evaluator.h"
#include "expression/filter/result_cache.h"
#include "expression/rule/draw_check.h"
#include "platform/number_text.h"
#include "script/host/function_host.h"

namespace zorvane {
namespace {

// Each drawn number hits once at most.
void MarkHits(CDataRow& row, const GroupColumns& columns, std::span<const int> pick, std::vector<int> drawn) {
  // In a group without order a matched number is taken out of `drawn`, which is why that list is a
  // copy. Pick 5 5 against draw 5 8 marks the first 5 as a hit and the second as a miss, so the
  // count is 1.
  int hits = 0;
  for (std::size_t i = 0; i < pick.size(); ++i) {
    bool hit = false;
    if (columns.group->GetOrder() != 0) {
      // An ordered group compares position by position, and a pick longer than the draw misses in
      // the surplus positions.
      hit = i < drawn.size() && drawn[i] == pick[i];
    } else if (const auto found = std::ranges::find(drawn, pick[i]); found != drawn.end()) {
      drawn.erase(found);
      hit = true;
    }
    row.SetValue(columns.hitMarks[i], hit ? "1" : "0");
    hits += hit;
  }
  row.SetValue(columns.hitCount, std::to_string(hits));
}

void MarkPrizes(const DetailLayout& layout, CDataRow& row, std::span<const PickAgainstDraw> groups,
                CFunctionHost* host) {
  const ExpressionTest isTrue = [&](const CExpression& expression) {
    if (!host) return true;
    // The row is handed to the host at the first expression that is really evaluated. Cached
    // results of the first kind are dropped at that moment, so that none from an earlier row is
    // used for this one. The host must come in without a checked row, or that earlier row would
    // stay in use.
    if (!host->CheckedPickRow()) {
      if (host->cache) host->cache->InvalidateFirstKind();
      host->SetCheckedPickRow(&row);
    }
    const std::optional<FilterValue> value = EvaluateExpression(expression, *host);
    // An expression that yields no value counts as false.
    return value && value->Bool();
  };
  for (const PrizeColumns& columns : layout.prizes) {
    const CPrize* won = columns.gameClass->FindWonPrize(groups, isTrue);
    row.SetValue(columns.code, won ? won->GetCode() : "");
    row.SetValue(columns.name, won ? won->GetName() : "");
  }
  // The host keeps only a pointer to the row. Clearing it also makes the next row go through the
  // setup above.
  if (host && host->CheckedPickRow()) host->SetCheckedPickRow(nullptr);
}

void AddWins(CPrizeStatisticsClass& gameClass, std::string_view code, int count) {
  CPrizeStatisticsItem* prize = gameClass.FindItem(code);
  if (!prize) return;
  // The sum stops at the largest int instead of overflowing.
  const auto add = [count](int& sum) { sum += std::min(count, std::numeric_limits<int>::max() - sum); };
  add(prize->periodCount);
  add(prize->allPeriodsCount);
}

// Reading ends where the text departs from the form.
void AddListedWins(CPrizeStatisticsClass& gameClass, std::string_view list) {
  // For "p1(2),p3(1)" the first pass finds the brackets at 2 and 4, adds 2 to p1 and removes 5
  // characters, which leaves "p3(1)". Wins added before a malformed entry stay counted.
  for (std::size_t open; (open = list.find('(')) != std::string_view::npos;) {
    const std::size_t close = list.find_first_not_of("0123456789", open + 1);
    if (close == std::string_view::npos || list[close] != ')') return;
    AddWins(gameClass, list.substr(0, open), ToInt(list.substr(open + 1, close - open - 1)));
    if (list.substr(close + 1, 1) != ",") return;
    list.remove_prefix(close + 2);
  }
}

}  // namespace

bool FillBallSuffixColumns(const DetailLayout& layout, CDataRow& row, const CDataRow& draw,
                           CFunctionHost* host) {
  const int form = layout.CheckPickRow(row);
  if (form == 0 || !ValidateDrawNumbers(layout.lottery, draw)) return false;
  // A compound pick is valid but gets no marks, so the caller sees true with the row unchanged.
  if (form > 1) return true;

  std::vector<std::vector<int>> numbers;  // What `groups` points into.
  // Two lists for each group are reserved up front. Without that, adding `drawn` could reallocate
  // the outer vector and leave the reference `pick` dangling.
  numbers.reserve(2 * layout.groups.size());
  std::vector<PickAgainstDraw> groups;
  for (const GroupColumns& columns : layout.groups) {
    const std::vector<int>& pick = numbers.emplace_back(ReadNumbers(row, columns.PickColumns()));
    const std::vector<int>& drawn = numbers.emplace_back(ReadNumbers(draw, columns.drawn));
    MarkHits(row, columns, pick, drawn);
    groups.push_back({columns.group->GetCode(), pick, drawn});
  }
  // The prizes come after the loop, since FindWonPrize needs all groups, and the row then already
  // holds its hits for the expressions.
  MarkPrizes(layout, row, groups, host);
  return true;
}

bool CheckCompoundRow(const DetailLayout& layout, const CDataRow& row, const CDataRow& draw,
                      CPrizeStatistics& statistics) {
  if (layout.CheckPickRow(row) <= 1 || !ValidateDrawNumbers(layout.lottery, draw)) return false;
  // With a factor of 0 and no grouped picks counted, MakeSummaryRows returns no rows.
  statistics.betFactor = 0;
  return true;
}

void CountRowPrizes(const DetailLayout& layout, const CDataRow& row, CPrizeStatistics& statistics) {
  for (const PrizeColumns& columns : layout.prizes) {
    std::string codes = row.GetValue(columns.code);
    // Spaces are dropped first, so "p1 (2), p3 (1)" reads like the form without them.
    std::erase(codes, ' ');
    CPrizeStatisticsClass* gameClass = statistics.FindClass(columns.gameClass->GetCode());
    if (!gameClass) continue;
    if (codes.find('(') == std::string::npos) {
      AddWins(*gameClass, codes, 1);
    } else {
      AddListedWins(*gameClass, codes);
    }
  }
}

void CountPickPrizes(const DetailLayout& layout, const CDataRow& pick, const CDataRow* draw,
                     CPrizeStatistics& statistics) {
  if (draw && !CheckCompoundRow(layout, pick, *draw, statistics)) CountRowPrizes(layout, pick, statistics);
  // The bet counts even when the target has no draw yet.
  statistics.CountBet(layout.CheckPickRow(pick) > 1);
}

std::map<std::int64_t, const CDataRow*> DrawsByPeriod(const DetailLayout& layout,
                                                      const std::vector<CSelectedRowRef>& draws) {
  std::map<std::int64_t, const CDataRow*> byPeriod;
  for (const CSelectedRowRef& draw : draws) {
    // When two draws have the same period, the first one stays. The map holds plain pointers, so
    // it must not be used after the rows of `draws` are gone.
    if (draw.row) byPeriod.emplace(ToInt64(draw.row->GetValue(layout.drawPeriod)), draw.row.get());
  }
  return byPeriod;
}

bool RowMatchesDraw(const DetailLayout& layout, const CDataRow& row, const CDataRow& draw) {
  // A target line that still waits for its draw has empty ball cells, which make no valid pick, so
  // it does not match.
  if (layout.CheckPickRow(row) == 0 || !ValidateDrawNumbers(layout.lottery, draw)) return false;
  return std::ranges::all_of(layout.groups, [&](const GroupColumns& columns) {
    const CBallGroup& group = *columns.group;
    const std::vector<int> carried = ReadNumbers(row, columns.ResultColumns());
    const std::vector<int> drawn = ReadNumbers(draw, columns.drawn);
    // Position also matters when fewer balls are chosen than drawn. Otherwise 3 1 2 matches a draw
    // of 1 2 3.
    const bool byPosition = group.GetOrder() != 0 || group.GetChooseBallCount() < group.GetResultBallCount();
    return byPosition ? carried == drawn : std::ranges::is_permutation(carried, drawn);
  });
}

}  // namespace zorvane
