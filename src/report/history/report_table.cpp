/*
 * Lays out the columns of a report and records, in the same order, which ball or region each
 * stands for. ConstructReport first checks that the lottery can be counted, then a TableBuilder
 * walks the chosen groups, region sets and regions. Each item goes into the current block together
 * with its column in the schema, so the two must be added in step: the rows are later filled by
 * walking the blocks. The group being added and its column width are shared state, set before its
 * columns.
 */
#include "report/history/report_table.h"

#include <fmt/format.h>

#include <algorithm>

#include "controls/balls/ball_painter.h"
#include "model/schema/field_builder.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

constexpr int kPeriodDigits = 20;
constexpr int kCellLength = 255;

// Widths in pixels.
constexpr int kPeriodWidth = 80;
// Wider than the plain period, because the head cell also tells the reference count and the
// setting.
constexpr int kHeadCellWidth = 170;
constexpr int kBallMargin = 4;
constexpr int kBarWidth = 20;
constexpr int kBallColumnWidth = 26;
constexpr int kRegionColumnWidth = 66;
constexpr int kRegionListMargin = 60;
constexpr int kThinSeparator = 1;
constexpr int kThickSeparator = 2;

// Calls `visit` with the chosen item, or without one with each, and its position from 1.
template <class Item, class Visit>
void ForEachShown(const CCoreItemSet<Item>& items, const Item* chosen, Visit visit) {
  int position = 0;
  for (const auto& item : items) {
    // Counts the items passed over too. When only the second group is shown it still has position
    // 2, and its first column gets the separator of a later group.
    ++position;
    if (!chosen || item.get() == chosen) visit(*item, position);
  }
}

// Serves for one table: Build can be called only on a temporary or moved builder, and moves the
// table out.
class TableBuilder {
 public:
  TableBuilder(ReportKind kind, const CLotteryBall& lottery, const ColumnChoice& choice)
      : kind_(kind),
        lottery_(lottery),
        position_(choice.position),
        chosenGroup_(lottery.FindGroupByCode(choice.group)),
        chosenSet_(chosenGroup_ ? chosenGroup_->FindRegionSetByCode(choice.regionSet) : nullptr),
        chosenRegion_(chosenSet_ ? chosenSet_->FindRegionByCode(choice.region) : nullptr),
        table_{kind, MakeReportSchema(kind.HasFrequencies() ? kHeadCellWidth : kPeriodWidth), {}} {}

  std::optional<ReportTable> Build(const BallWidth& ballWidth) && {
    ForEachShown(lottery_.Groups(), chosenGroup_, [&](const CBallGroup& group, int position) {
      // AddGroup and what it calls read the group and the width from these members.
      group_ = &group;
      width_ = ColumnWidth(ballWidth(group));
      table_.groups.push_back({&group, {}});
      AddGroup(position);
    });
    // A column that could not be added does not stop the walk; the whole table is dropped here.
    if (failed_) return std::nullopt;
    return std::move(table_);
  }

 private:
  // Blocks decide what is ranked together: the balls of a group, the regions of a set, or the
  // balls of one region.
  void AddGroup(int groupPosition) {
    if (kind_.layout == ReportLayout::Balls) return AddGroupBalls(groupPosition == 1);
    ForEachShown(group_->RegionSets(), chosenSet_, [&](const CBallRegions& set, int setPosition) {
      if (kind_.layout == ReportLayout::Regions) StartBlock();
      ForEachShown(set.Regions(), chosenRegion_, [&](const CBallRegion& region, int regionPosition) {
        const RegionPlace place{groupPosition, setPosition, regionPosition};
        if (kind_.layout == ReportLayout::Regions) {
          AddRegion(set, region, place);
        } else {
          AddRegionBalls(set, region, place);
        }
      });
    });
  }

  // A separator marks the start of a group and, unless the balls change places, a change of their colour.
  void AddGroupBalls(bool isFirstGroup) {
    StartBlock();
    std::optional<std::uint32_t> previous;
    for (const auto& ball : group_->Balls()) {
      const std::uint32_t colour =
          kind_.IsRanked() ? group_->GetBackgroundColour() : ball->GetBackgroundColour();
      // In a second group with red, red and blue balls, the first and third columns get a
      // separator. Ranked, all share the group's colour and only the first gets one.
      const bool separated = previous ? colour != *previous : !isFirstGroup;
      AddBall(group_->GetCode(), ball->GetNumber(), colour, separated ? kThinSeparator : 0);
      previous = colour;
    }
  }

  void AddRegionBalls(const CBallRegions& set, const CBallRegion& region, RegionPlace place) {
    StartBlock();
    const std::string prefix = fmt::format("{}_{}_{}_", group_->GetCode(), set.GetCode(), region.GetCode());
    // A region after the first in its set gets a thin line, and the first region of a set a thick
    // one, except at the very start of the report.
    int separator = place.region > 1 ? kThinSeparator : IsFirstSet(place) ? 0 : kThickSeparator;
    for (const int number : region.Numbers()) {
      // The exchange leaves 0 behind, so only the region's first ball carries the separator.
      AddBall(prefix, number, set.GetBackgroundColour(), std::exchange(separator, 0));
    }
  }

  // A ranked column is named and titled by its place: the third of a group with the code A is A03,
  // titled N3. The item stored with it is not the one it will show, as that is settled row by row.
  void AddBall(std::string_view prefix, int number, std::uint32_t background, int separator) {
    const int rank = AddItem({.balls = {IndexOfBall(number)}, .number = number});
    AddColumn(fmt::format("{}{:02}", prefix, kind_.IsRanked() ? rank : number),
              kind_.IsRanked() ? RankTitle(rank) : BallNumberText(*group_, number), background, separator);
  }

  void AddRegion(const CBallRegions& set, const CBallRegion& region, RegionPlace place) {
    ReportItem item{.region = place};
    for (const int number : region.Numbers()) item.balls.push_back(IndexOfBall(number));
    const int rank = AddItem(std::move(item));
    // The second ranked region of set S in group A gives A_S_2; unranked, the region's code takes
    // the place of the 2.
    const std::string key = kind_.IsRanked() ? std::to_string(rank) : region.GetCode();
    AddColumn(fmt::format("{}_{}_{}", group_->GetCode(), set.GetCode(), key),
              kind_.IsRanked() ? RankTitle(rank) : region.GetName(), set.GetBackgroundColour(),
              place.region == 1 && !IsFirstSet(place) ? kThinSeparator : 0);
  }

  // Must precede the first AddItem of a block, which appends to the last one.
  void StartBlock() { table_.groups.back().blocks.emplace_back(); }

  // Answers the item's place in its block, from 1.
  int AddItem(ReportItem item) {
    ReportBlock& block = table_.groups.back().blocks.back();
    block.push_back(std::move(item));
    return static_cast<int>(block.size());
  }

  void AddColumn(std::string_view name, std::string_view title, std::uint32_t background, int separator) {
    CFieldSchema field = FieldBuilder::Text(name, kCellLength).Default("").Shown(title).Width(width_);
    field.displayAttr = {group_->GetCode(), group_->GetBallColour(), group_->GetTextColour(), background,
                         separator};
    // Adding fails when the name is already taken, for example by two regions of one set with the
    // same code.
    if (!table_.schema.AddField(std::move(field))) failed_ = true;
  }

  // Ball columns in an ordered group with 5 result balls are at least 26 + 5 * 20 = 126 pixels
  // wide by position, or 46 with one position chosen. Region columns are 160 and 86 pixels wide in
  // these cases, and 66 without further bars.
  int ColumnWidth(int ballWidth) const {
    const bool severalBars = kind_.IsByPosition() && group_->GetOrder() != 0;
    const int furtherBars = !severalBars ? 0 : position_ != 0 ? 1 : group_->GetResultBallCount();
    if (kind_.layout != ReportLayout::Regions) {
      return std::max(ballWidth + kBallMargin, kBallColumnWidth + kBarWidth * furtherBars);
    }
    return (severalBars && position_ == 0 ? kRegionListMargin : kRegionColumnWidth) + kBarWidth * furtherBars;
  }

  // PositionOfBall counts from 1, while items hold indexes from 0. A number outside the group
  // would give -1, which the row code uses as an index unchecked, so regions must name only balls
  // of their group.
  int IndexOfBall(int number) const { return group_->PositionOfBall(number) - 1; }
  static bool IsFirstSet(RegionPlace place) { return place.group == 1 && place.set == 1; }
  static std::string RankTitle(int rank) { return fmt::format("N{}", rank); }

  const ReportKind kind_;
  const CLotteryBall& lottery_;
  const int position_;
  // Null stands for all. A set is looked up only in a chosen group, and a region only in a chosen
  // set. The constructor relies on these three being declared in this order, since members are
  // initialised in it.
  const CBallGroup* const chosenGroup_;
  const CBallRegions* const chosenSet_;
  const CBallRegion* const chosenRegion_;

  ReportTable table_;
  const CBallGroup* group_ = nullptr;  // The one being added, and the width of its columns.
  int width_ = 0;
  bool failed_ = false;
};

}  // namespace

// The period must stay the first field, because each row begins with its head text. Sorting it
// downwards puts the newest draw on top.
CTableSchema MakeReportSchema(int periodWidth) {
  CTableSchema schema(kReportTableName, kReportTableName, /*tableFlag=*/true);
  schema.AddField(FieldBuilder::Integer("id", kPeriodDigits)
                      .Key()
                      .Shown(CTextTable::GetText(texts::kReportPeriodColumn))
                      .AutoFill("#")
                      .Sorted(SortDirection::Descending)
                      .Width(periodWidth));
  return schema;
}

std::optional<ReportTable> ConstructReport(ReportKind kind, const CLotteryBall& lottery,
                                           const ColumnChoice& choice, const BallWidth& ballWidth) {
  // Made only to see whether it can be; ComputeReportRows makes its own and counts on success.
  if (!MakeStatisticList(lottery)) return std::nullopt;
  return TableBuilder(kind, lottery, choice).Build(ballWidth);
}

}  // namespace zorvane
