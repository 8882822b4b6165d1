/*
 * Derives the table schemas of a lottery kind from its ball groups and game classes.
 * DescribeLotteryTables first checks the ball counts, then collects one list of fields per table
 * and turns the lists into a catalog. The serial and choose tables have fixed columns, while
 * KindTables builds those that grow with the groups and classes. Small helpers make the columns
 * that several tables share, so a change to one of them reaches each table that uses it. Fields
 * are added to a table in the order of its list.
 */
#include "model/lottery/lottery_tables.h"

#include <fmt/format.h>

#include <algorithm>

#include "model/schema/field_builder.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

using Field = FieldBuilder;
using Fields = std::vector<CFieldSchema>;

constexpr int kTextLength = 255;
constexpr int kLongestCode = 524'288;
constexpr int kLongestDescription = 2'097'152;
constexpr int kHighestBall = 99;
constexpr int kMostPositions = 99;  // A column name has two digits for the position.
constexpr int kHighestCounter = 999'999'999;
constexpr std::int64_t kHighestTimeStamp = 89'999'999'999'999;
constexpr int kKeyWidth = 36;
constexpr int kLeastHistoryBallWidth = 40;
constexpr int kLeastDetailBallWidth = 38;
constexpr int kPeriodWidth = 144;  // Room for the 19 digits of the largest period.
constexpr int kBallMargin = 4;

const std::string& Title(int id) { return CTextTable::GetText(id); }

Field RowId(int width = kKeyWidth) {
  return Field::Text("aid", 32).Key().Hidden("标识"_gbk).AutoFill("!0").Width(width);
}

// The choose table and its detail table both take "id" from here, which keeps the type and range
// of the run's stamp the same in the two.
Field RunStamp() {
  return Field::Integer("id", 14, kHighestTimeStamp).Key().Hidden("时戳"_gbk).AutoFill("!1").Width(kKeyWidth);
}

// Callers raise only the longest length; the first length stays at kTextLength.
Field OptionalText(std::string_view name, int longest = kTextLength) {
  return Field::Text(name, kTextLength, longest).Default("");
}

// A column of rule or scheme code.
Field Code(std::string_view name, std::string_view title) {
  return OptionalText(name, kLongestCode).Editable(title).Width(200);
}

Field Description(int title) {
  return OptionalText("description", kLongestDescription).Editable(Title(title)).Width(220);
}

Field Requirements() { return Code("ra", Title(texts::kRuleRequirementsColumn)).Width(140); }

// The columns that both rules and schemes start with.
Fields RuleHead(int nameTitle) {
  // "aid" and "id" are both key columns, and rows sort by "id" ascending. Only the title of the
  // name column differs between rules and schemes.
  return {RowId(),
          Field::Integer("id", 20)
              .Key()
              .Hidden("时戳"_gbk)
              .AutoFill("!2")
              .Sorted(SortDirection::Ascending)
              .Width(kKeyWidth),
          Field::Text("name", 128).Editable(Title(nameTitle)).Width(120)};
}

// Rule() adds these columns as they are, whereas Scheme() hides them, so the names "class" and
// "om" occur in both tables.
void AddRuleSettings(Fields& fields) {
  fields.push_back(
      Field::Integer("class", 10, 2).Initially("0").Editable(Title(texts::kRuleClassColumn)).Width(50));
  fields.push_back(OptionalText("om").Editable(Title(texts::kRuleStatisticsColumn)).Width(80));
}

// A detail row has to hold whichever is longer, the draw or the pick: 7 results and 6 chosen balls
// need 7 positions.
int PositionsInDetails(const CBallGroup& group) {
  return std::max(group.GetResultBallCount(), group.GetChooseBallCount());
}

Fields SerialFields() {
  // Declared as a CFieldSchema and not as a builder, because the value list is set on the schema
  // itself.
  CFieldSchema kind = Field::Integer("class", 10, 1).Hidden("类型"_gbk).Width(60);
  kind.valueList = "0='内部',1='外部'"_gbk;
  return {Field::Integer("id", 20).Key().Hidden("标识"_gbk).Sorted(SortDirection::Ascending).Width(80), kind,
          Field::Text("name", 128).Shown("名称"_gbk).Width(80),
          Field::Integer("value", 20).Initially("0").Editable("值"_gbk).Width(80),
          OptionalText("description").Shown("描述"_gbk).Width(80)};
}

Fields ChooseFields() {
  return {RowId(),
          RunStamp().Sorted(SortDirection::Descending),
          Field::DateTime("dt").Shown("时间"_gbk).Width(126),
          Field::Text("description", kTextLength).Editable("描述"_gbk).Width(120),
          Field::Integer("tc", 10, 1).Hidden("选号类型(单期或多期)"_gbk).Width(32),
          Field::Text("target", kTextLength).Editable("目标期号"_gbk).Width(80),
          Field::Text("count", kTextLength).Editable("结果期数"_gbk).Width(60),
          Field::Text("reference", kTextLength).Editable("参考期数"_gbk).Width(60),
          Field::Text("rule", kTextLength).Editable("引用规则"_gbk).Width(120)};
}

// The tables whose columns follow from the ball groups and game classes.
struct KindTables {
  Fields History() const;
  Fields Rule() const;
  Fields Scheme() const;
  Fields ChooseDetail() const;

  CFieldSchema BallColumn(CFieldSchema field, const CBallGroup& group, int leastWidth) const;
  void AddRuleItems(Fields& fields) const;
  void AddDetailBalls(Fields& fields) const;
  void AddDetailHits(Fields& fields) const;

  // These are references to the arguments of DescribeLotteryTables, so a KindTables must not
  // outlive that call. The member order also matters, since the object is initialised by position.
  const CLotteryBall& balls;
  const CLotteryPrize& prizes;
  const BallMeasure& measure;
};

// Gives a ball column the group's colours and a width that fits its balls. The field comes in by
// value, so the caller's copy stays as it was.
CFieldSchema KindTables::BallColumn(CFieldSchema field, const CBallGroup& group, int leastWidth) const {
  // Any content other than the plain number gets the margin twice.
  const int margins = group.GetBallContent() != 0 ? 2 * kBallMargin : kBallMargin;
  // With a measured width of 30 and plain numbers, 30 + 4 = 34 is raised to the 40 of a history
  // column; 45 with names gives 45 + 8 = 53. An empty measure counts as 0, which leaves the least
  // width.
  field.width = std::max(leastWidth, (measure ? measure(group) : 0) + margins);
  field.displayAttr = CColumnDisplayAttr{group.GetCode(), group.GetBallColour(), group.GetTextColour(),
                                         group.GetBackgroundColour()};
  return field;
}

Fields KindTables::History() const {
  CFieldSchema period = Field::Integer("id", 20)
                            .Editable(Title(texts::kPeriodColumn))
                            .AutoFill("#")
                            .Sorted(SortDirection::Descending)
                            .Width(kPeriodWidth);
  period.keyLength = period.length;  // Though it is no part of the primary key.
  Fields fields = {RowId(80), period,
                   Field::Text("date", 30).Default("").Editable(Title(texts::kDrawTimeColumn)).Width(160)};
  // A group "red" with two results adds red00m, red01 and red02, in this order. The "m" keeps the
  // first apart from red00, the group's own cell.
  for (const auto& group : balls.Groups()) {
    const std::string& name = group->GetResultName();
    fields.push_back(Field::Integer(group->GetCode() + "00m", 10, kHighestCounter)
                         .Initially("0")
                         .Default("0")
                         .Editable("摇奖机("_gbk + name + ")")
                         .Width(20));
    // Only visibility is switched off here; the editable setting from the builder stays.
    fields.back().visible = false;
    // Positions start at 1 because 0 names the group's own cell.
    for (int i = 1; i <= group->GetResultBallCount(); ++i) {
      const Field ball =
          Field::Integer(group->GetColumnName(i), 10, kHighestBall).Editable(name + std::to_string(i));
      fields.push_back(BallColumn(ball, *group, kLeastHistoryBallWidth));
    }
  }
  return fields;
}

// Rules describe the balls to pick, so the number of columns follows the choose count and not the
// result count that the history uses.
void KindTables::AddRuleItems(Fields& fields) const {
  for (const auto& group : balls.Groups()) {
    for (int i = 1; i <= group->GetChooseBallCount(); ++i) {
      const std::string title =
          fmt::format("{}{}({})", Title(texts::kRuleItemColumn), i, group->GetResultName());
      fields.push_back(Code(group->GetColumnName(i), title));
    }
  }
}

Fields KindTables::Rule() const {
  Fields fields = RuleHead(texts::kRuleNameColumn);
  AddRuleSettings(fields);
  fields.push_back(Requirements());
  AddRuleItems(fields);
  fields.push_back(Code("filters", Title(texts::kFiltersColumn)));
  fields.push_back(Description(texts::kRuleDescriptionColumn));
  return fields;
}

Fields KindTables::Scheme() const {
  Fields fields = RuleHead(texts::kSchemeNameColumn);
  fields.push_back(Requirements());
  for (const auto& group : balls.Groups()) {
    // Position 0 holds the source for the whole group, so red00 does not collide with the red01
    // and later that AddRuleItems adds further down.
    fields.push_back(Code(group->GetColumnName(0),
                          fmt::format("{}({})", Title(texts::kSchemeSourceColumn), group->GetResultName())));
  }
  fields.push_back(Code("filters", Title(texts::kFiltersColumn)));

  Fields ruleColumns;  // Stored with a scheme, but never shown.
  AddRuleSettings(ruleColumns);
  AddRuleItems(ruleColumns);
  // The columns come from the same helpers as those of the rule table, so their names match there;
  // only the two flags differ. Moving the fields is fine because the list is not read again.
  for (CFieldSchema& field : ruleColumns) {
    field.visible = field.editable = false;
    fields.push_back(std::move(field));
  }
  fields.push_back(Description(texts::kSchemeDescriptionColumn));
  return fields;
}

// Two passes put the cells of all groups before the single positions: "red" and "blue" with one
// position each give red00, blue00, red01, blue01.
void KindTables::AddDetailBalls(Fields& fields) const {
  for (const auto& group : balls.Groups())
    fields.push_back(OptionalText(group->GetColumnName(0)).Shown("").Width(150));
  for (const auto& group : balls.Groups()) {
    for (int i = 1; i <= PositionsInDetails(*group); ++i) {
      // Detail balls are optional text with an empty default, unlike the integer columns of the
      // history.
      fields.push_back(
          BallColumn(OptionalText(group->GetColumnName(i)).Shown(""), *group, kLeastDetailBallWidth));
    }
  }
}

// Per group how many balls hit and which, then per game class the code and name of the prize.
void KindTables::AddDetailHits(Fields& fields) const {
  for (const auto& group : balls.Groups()) {
    // Appends "p" to the ball column's name, so red01p belongs to red01. The lambda refers to the
    // loop's group and is used only within the same pass.
    const auto hits = [&group](int position, int highest) {
      return Field::Integer(group->GetColumnName(position) + "p", 10, highest)
          .Initially("0")
          .Default("0")
          .Width(32);
    };
    // Position 0 counts the hits of the group and may go up to kMostPositions. The positions after
    // it take at most 1, so they act as flags, and only the count is given Shown.
    fields.push_back(hits(0, kMostPositions).Shown(""));
    for (int i = 1; i <= PositionsInDetails(*group); ++i) fields.push_back(hits(i, 1));
  }
  for (const auto& gameClass : prizes.GameClasses()) {
    // Group columns end in a digit or in "p", so the endings "pc" and "pn" stay distinct even when
    // a class and a group have the same code.
    fields.push_back(OptionalText(gameClass->GetCode() + "00pc").Width(36));
    fields.push_back(OptionalText(gameClass->GetCode() + "00pn").Shown("").Width(150));
  }
}

Fields KindTables::ChooseDetail() const {
  // Both counters are key columns that start at 0 and sort ascending; they differ only in name and
  // title.
  const auto counter = [](std::string_view name, std::string_view title) {
    return Field::Integer(name, 10, kHighestCounter)
        .Initially("0")
        .Key()
        .Hidden(title)
        .Sorted(SortDirection::Ascending)
        .Width(kKeyWidth);
  };
  Fields fields = {RowId(),
                   RunStamp(),
                   counter("iid", "项号"_gbk),
                   counter("oid", "序号"_gbk),
                   Field::Integer("class", 5, 9999).Initially("0").Key().Hidden("类型"_gbk).Width(kKeyWidth),
                   Field::Integer("tid", 20).Initially("0").Default("").Hidden("目标期号"_gbk).Width(36),
                   OptionalText("head").Shown("").Width(180)};
  // AddDetailHits repeats the positions of AddDetailBalls through PositionsInDetails, so each ball
  // column has its hit column. Changing the range in one of them alone would break that pairing.
  AddDetailBalls(fields);
  AddDetailHits(fields);
  fields.push_back(OptionalText("tail", kLongestDescription).Shown("").Width(80));
  return fields;
}

// The smaller count must be at least 1 and the larger at most 99. Position 100 would turn into
// red100, with a third digit in the name.
bool HasUsableCounts(const CBallGroup& group) {
  return std::min(group.GetResultBallCount(), group.GetChooseBallCount()) >= 1 &&
         PositionsInDetails(group) <= kMostPositions;
}

}  // namespace

std::optional<CSchemaCatalog> DescribeLotteryTables(std::string_view lotteryCode, const CLotteryBall& balls,
                                                    const CLotteryPrize& prizes, const BallMeasure& measure) {
  if (lotteryCode.empty()) return std::nullopt;
  // All groups are checked before any field is made, since the loops above take the counts as they
  // are. A lottery without groups passes and gets only the columns that do not depend on them.
  for (const auto& group : balls.Groups()) {
    if (!HasUsableCounts(*group)) return std::nullopt;
  }

  const KindTables kind{balls, prizes, measure};
  // Ties each key to its flag and fields; the loop below adds the tables to the catalog in this
  // order.
  const struct {
    std::string_view key;
    bool tableFlag;
    Fields fields;
  } tables[] = {
      {table_key::kSerial, true, SerialFields()},  {table_key::kHistory, true, kind.History()},
      {table_key::kRule, true, kind.Rule()},       {table_key::kScheme, true, kind.Scheme()},
      {table_key::kChoose, false, ChooseFields()}, {table_key::kChooseDetail, false, kind.ChooseDetail()},
  };

  CSchemaCatalog catalog;
  for (const auto& [key, tableFlag, fields] : tables) {
    // The lottery code "ABC" and a key "x" give the name "abc_x". Codes that differ only in case
    // therefore lead to the same table names.
    CTableSchema table(key, fmt::format("{}_{}", ToLower(lotteryCode), key), tableFlag);
    for (const CFieldSchema& field : fields) {
      // One refused field gives up the whole catalog, so the caller gets either all the tables or
      // nothing.
      if (!table.AddField(field)) return std::nullopt;
    }
    catalog.AddTable(std::move(table));
  }
  return catalog;
}

}  // namespace zorvane
