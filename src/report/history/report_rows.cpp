/*
 * Computes the texts of a report's rows, newest draw first, for the columns laid out in a
 * ReportTable. ComputeReportRows settles the range of draws, lets DrawFrequencies read and count
 * them, and makes one GroupCells for each shown group. These hold references into the statistics
 * of DrawFrequencies, which ParseStatParameter sets to one draw at a time, so it must run before
 * that draw's AppendRow. AppendRow then finds hits and figures and adds one text for each column,
 * in column order or by rank.
 */
#include "report/history/report_rows.h"

#include <algorithm>

#include "model/statistics/value_sort_list.h"
#include "platform/number_text.h"
#include "report/history/draw_frequencies.h"

namespace zorvane {
namespace {

// The cells of one group, which serve for one row after the other.
class GroupCells {
 public:
  // `statistic` is read anew for each row. `labels`, when given, learns what each chart cell shows.
  GroupCells(ReportKind kind, const ShownGroup& shown, const CNumberStatisticGroup& statistic, int position,
             ChartLabels* labels)
      : kind_(kind),
        shown_(shown),
        statistic_(statistic),
        position_(position),
        ordered_(statistic.ordered),
        asList_(kind.IsByPosition() && ordered_ && position == 0),
        labels_(kind.HasFrequencies() ? labels : nullptr) {
    // The entries point into the table's items, so the table must outlive the cells. The blocks
    // lie flattened here, and AppendRow cuts them apart again by their sizes.
    for (const ReportBlock& block : shown.blocks) {
      for (const ReportItem& item : block) entries_.push_back({&item, BlankCell(item)});
    }
  }

  // Without `counted` the statistic is all zeros, and nothing can be ranked.
  void AppendRow(const DrawFrequencies& draws, int draw, bool counted, std::vector<std::string>& texts) {
    // Empty texts still fill the group's columns, or the values of the next group would slide into
    // them.
    if (!counted && kind_.IsRanked()) return texts.resize(texts.size() + entries_.size());
    // The coming draw has no balls, which leaves all hits at 0.
    CountHits(draws.BallsOf(statistic_, draw));
    if (kind_.HasFrequencies()) SetFigures();
    std::span<const Entry> rest = entries_;
    for (const ReportBlock& block : shown_.blocks) {
      if (kind_.IsRanked()) {
        AppendByRank(rest.first(block.size()), texts);
      } else {
        for (const Entry& entry : rest.first(block.size())) AppendText(entry.cell, counted, texts);
      }
      rest = rest.subspan(block.size());
    }
  }

 private:
  // Only the hits and the figures of a cell change from row to row; the rest stays as BlankCell
  // set it.
  struct Entry {
    const ReportItem* item;
    ReportCell cell;
  };

  // A list has one place more than the group has result balls: with 3 of them, index 0 covers all
  // positions and 1 to 3 a single one.
  ReportCell BlankCell(const ReportItem& item) const {
    return {.order = shown_.group->GetOrder(),
            .repeat = shown_.group->GetRepeat(),
            .position = position_,
            .isList = asList_,
            .lastPosition = statistic_.resultCount,
            .list = std::vector<Figure>(asList_ ? statistic_.resultCount + 1 : 0),
            .number = item.number,
            .region = item.region};
  }

  // A ball drawn twice counts twice, and a region adds up the hits of its balls. With a chosen
  // position of 2, only the second result counts. PositionOfBall counts from 1 and gives 0 for a
  // cell without a ball, hence the step down to an index.
  void CountHits(std::span<const int> drawn) {
    hitsOfBall_.assign(statistic_.statistics.size(), 0);
    for (int position = 1; position <= std::ssize(drawn); ++position) {
      const int ball = shown_.group->PositionOfBall(drawn[position - 1]);
      if (ball != 0 && (position_ == 0 || position == position_)) ++hitsOfBall_[ball - 1];
    }
    for (auto& [item, cell] : entries_) {
      cell.hits = 0;
      for (const int ball : item->balls) cell.hits += hitsOfBall_[ball];
    }
  }

  // Index 0 of a statistic covers all positions. An ordered group with no chosen position
  // therefore gets the same figure twice, overall and at its position, and RankedBy can read the
  // latter either way.
  void SetFigures() {
    if (asList_) {
      for (int index = 0; index <= statistic_.resultCount; ++index) {
        SetFigures(index, [index](ReportCell& cell) -> Figure& { return cell.list[index]; });
      }
      return;
    }
    SetFigures(0, [](ReportCell& cell) -> Figure& { return cell.overall; });
    if (ordered_) SetFigures(position_, [](ReportCell& cell) -> Figure& { return cell.atPosition; });
  }

  // Balls share the scale of their whole group. That of regions covers the shown values and averages.
  void SetFigures(int index, auto figureOf) {
    const std::vector<CNumberStatistic>& balls = statistic_.statistics;
    const bool regions = kind_.layout == ReportLayout::Regions;
    std::int64_t total = 0;
    int maximum = 0;
    for (const CNumberStatistic& ball : balls) {
      total += ball.GetSecondValue(index);
      if (!regions) maximum = std::max(maximum, ball.GetSecondValue(index));
    }
    for (auto& [item, cell] : entries_) {
      Figure& figure = figureOf(cell);
      figure.value = 0;
      for (const int ball : item->balls) figure.value += balls[ball].GetSecondValue(index);
      // The share an item would have if all balls came up equally often: a total of 50 over 10
      // balls gives a region of 4 balls an average of 20.
      figure.average = static_cast<double>(total * std::ssize(item->balls)) / std::ssize(balls);
      maximum = std::max(maximum, figure.value);
      // Keeps the average within the scale: 6.4 above a maximum of 6 makes it 7. This happens only
      // for regions, as a single ball's average cannot exceed the group's highest value.
      if (figure.average > maximum) maximum = static_cast<int>(figure.average) + 1;
    }
    // Needs a second pass, since the maximum is known only after the last entry.
    for (Entry& entry : entries_) figureOf(entry.cell).maximum = maximum;
  }

  // The values 7, 3 and 5 put the items in the order 1, 2, 0. The text written for a rank is that
  // of the item holding it, so a column's content changes hands between rows.
  void AppendByRank(std::span<const Entry> block, std::vector<std::string>& texts) {
    ranking_.RemoveAll();
    for (int index = 0; index < std::ssize(block); ++index) ranking_.Add(index, RankedBy(block[index].cell));
    for (int rank = 1; rank <= ranking_.GetCount(); ++rank) {
      Append(block[ranking_.GetAt(rank)->itemId].cell, texts);
    }
  }

  // Cells that list their positions are still ranked by the figure for all of them.
  int RankedBy(const ReportCell& cell) const {
    return (asList_ ? cell.list.front() : ordered_ ? cell.atPosition : cell.overall).value;
  }

  void AppendText(const ReportCell& cell, bool counted, std::vector<std::string>& texts) const {
    const CellForm form = FormOf(kind_);
    if (form == CellForm::Ball && cell.hits == 0) return static_cast<void>(texts.emplace_back());
    // Without counted draws, a hit keeps its whole cell unless it is a list. Other cells are
    // written from a fresh one that carries just the number and the hits.
    if (form != CellForm::Statistic || counted || (cell.hits > 0 && !asList_)) return Append(cell, texts);
    Append({.number = cell.number, .hits = cell.hits}, texts);
  }

  // As the row's next value.
  void Append(const ReportCell& cell, std::vector<std::string>& texts) const {
    // Must come before the push, while the size is still the index of this column. Index 0 is the
    // period.
    if (labels_) labels_->Add(texts.size(), kind_, cell);
    texts.push_back(WriteCell(FormOf(kind_), cell));
  }

  const ReportKind kind_;
  const ShownGroup& shown_;
  const CNumberStatisticGroup& statistic_;
  const int position_;
  const bool ordered_;
  const bool asList_;
  ChartLabels* const labels_;
  std::vector<Entry> entries_;  // Block after block.
  std::vector<int> hitsOfBall_;
  CValueSortList ranking_;
};

// Uses the number of reference draws the row really has, and the setting fitted to that number.
std::string HeadText(std::string_view period, int referenceCount, StatisticSetting setting) {
  return WriteHeadCell({ToInt64(period), referenceCount, EffectiveSetting(setting, referenceCount)});
}

}  // namespace

std::vector<CDataRow> ComputeReportRows(const ReportTable& table, const CLotteryBall& lottery,
                                        IReportDataSource& source, const ReportSettings& settings,
                                        ReportProgress* progress, ChartLabels* labels) {
  const bool frequencies = table.kind.HasFrequencies();
  std::string period, oldest;
  const int oldestShown = std::min(source.GetDrawRangeStr(period, oldest), kMaxReportDraws);
  // A period that is not found becomes draw 0, the coming one, or draw 1 when there are no
  // frequencies.
  const int first = std::max(source.FindDrawNumber(settings.firstDraw.c_str()), frequencies ? 0 : 1);
  // From draw 0, 36 rows end at draw 35, or at 20 if the history holds only 20. A count of 0 or
  // less puts the end before the start, and no rows result.
  const int last = std::min(first + std::clamp(settings.rowCount, 0, kMaxReportDraws) - 1, oldestShown);
  if (last < first) return {};
  if (progress) progress->rows = frequencies ? last - first + 1 : 0;

  // ConstructReport gives no table when this list cannot be made, so value() does not throw for
  // the table's own model.
  DrawFrequencies draws(MakeStatisticList(lottery).value(), source, settings, first, last,
                        progress ? &progress->counted : nullptr);
  std::vector<GroupCells> groups;
  for (const ShownGroup& shown : table.groups) {
    const CNumberStatisticGroup& statistic = *draws.Statistics().FindGroup(shown.group->GetCode());
    groups.emplace_back(table.kind, shown, statistic, settings.columns.position, labels);
  }

  std::vector<CDataRow> rows;
  for (int draw = first; draw <= last; ++draw) {
    // The coming draw has no id in the source, so its row bears the period that was asked for.
    if (!source.GetDrawIdStr(draw, period)) period = settings.firstDraw;
    std::vector<std::string>& texts = rows.emplace_back().values;
    texts.reserve(table.schema.GetFieldCount());
    texts.push_back(frequencies ? HeadText(period, draws.ReferenceCount(draw), settings.statistic) : period);
    const bool counted = frequencies && draws.ParseStatParameter(draw);
    for (GroupCells& group : groups) group.AppendRow(draws, draw, counted, texts);
  }
  return rows;
}

}  // namespace zorvane
