/*
 * Reads a rule row column by column into a CRule, for a pick run and for the editor alike. Both go
 * through RowParser, and the sink decides how errors act: without one the first error ends the
 * reading, with one it is recorded and the reading goes on. The pick class is read before the ball
 * groups, because their items are parsed by it. A run works on a copy of the row, since reading
 * tidies the cells in place. The cause of a failed run is found by a second reading with a sink.
 */
#include "expression/rule/rule_parser.h"

#include <fmt/format.h>

#include "expression/rule/code_scanner.h"
#include "expression/rule/column_reader.h"
#include "expression/rule/item_parser.h"
#include "expression/rule/rule_writer.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// "#method*passes"; a number that is not there is 1. None when one is out of range.
std::optional<StatisticSetting> ReadStatisticSetting(std::string_view text) {
  CodeScanner in(text, nullptr, CodeScanner::Blanks::Keep);
  // The number is scanned without moving the scanner, so its sign and digits are stepped over by
  // hand before the next mark is looked for: "#3*2" gives 3 and 2.
  const auto readAfter = [&in](char mark, int& value) {
    const std::optional<int> number = in.Take(mark) ? ScanInt(in.Rest()) : std::nullopt;
    if (!number) return false;
    value = *number;
    if (!in.Take('+')) in.Take('-');
    in.TakeDigits();
    return true;
  };
  StatisticSetting setting;
  // Passes are looked for just when a method was read: "#3" gives 3 and 1, while "*5" leaves both
  // at 1.
  if (readAfter('#', setting.method)) readAfter('*', setting.passes);
  // A method of 0 is in range but 0 passes are not, so "#1*0" gives none.
  const bool inRange = setting.method >= 0 && setting.method <= StatisticSetting::kMaxMethod &&
                       setting.passes >= 1 && setting.passes <= StatisticSetting::kMaxPasses;
  return inRange ? std::optional(setting) : std::nullopt;
}

// Serves a single reading and keeps references to the context and the rule, so it must not outlive
// them.
class RowParser : public ColumnReader {
 public:
  RowParser(const RuleCodeContext& context, CDataRow& row, CRule& rule, const RuleSection& section,
            CodeSink* sink)
      : ColumnReader(context.language, context.table, row, rule, section.column, sink),
        context_(context),
        rule_(rule),
        section_(section) {}

  bool Parse() {
    // Reading one column must leave the rest of the rule as the earlier whole reading set it,
    // since ReadGroups then looks up the groups already there. In a whole reading, old groups
    // would otherwise stay beside those that AddGroup appends.
    if (ReadsAll()) {
      rule_.pickClass = PickClass::None;
      rule_.requirements.clear();
      rule_.ballGroups.clear();
      rule_.filters = {};
    }
    return ReadNameAndDescription() && ReadColumn("class", [&](auto& cell) { return ReadClass(cell); }) &&
           ReadColumn("om", [&](auto& cell) { return ReadOrderMode(cell); }) && ReadRequirements() &&
           ReadGroups() && ReadFilters();
  }

 private:
  // Reports an error about a column as a whole; answers whether to go on.
  bool Refuse(std::string_view column, std::string_view text) {
    // Without a sink the false runs up through the && chain in Parse and ends the reading.
    if (!sink_) return false;
    sink_->EnterColumn(column);
    sink_->Error(0, 0, text);
    return true;
  }

  bool ReadClass(std::string& cell) {
    Hint("输入规则类型"_gbk);
    cell = WithoutSpaces(cell);
    // A cell without a number counts as Single, so an empty class is no error. A "7" lies outside
    // the three classes, is stored as None and refused.
    const PickClass pickClass{ScanInt(cell).value_or(static_cast<int>(PickClass::Single))};
    const bool known = pickClass >= PickClass::Combined && pickClass <= PickClass::Grouped;
    rule_.pickClass = known ? pickClass : PickClass::None;
    return known || Refuse("class", "类型错误: 0->统选, 1->单选, 2->组选"_gbk);
  }

  bool ReadOrderMode(std::string& cell) {
    Hint("输入排序(计次值确定)方式"_gbk);
    cell = WithoutSpaces(cell);
    const std::optional<StatisticSetting> setting = ReadStatisticSetting(cell);
    rule_.statistic = setting.value_or(StatisticSetting{});
    // "#1*0" becomes "#1*1" in the row. No error is recorded, which is why FirstError has to look
    // at this column itself.
    if (!setting) cell = WriteOrderMode(rule_.statistic);
    return setting || sink_;
  }

  bool ReadGroups() {
    for (const auto& group : context_.language.lottery.Groups()) {
      if (IsFinished()) break;
      // Null when a single column is asked of a rule that lacks the group. Parse then returns
      // false with no error in the sink.
      CRuleBallGroup* ruleGroup = ReadsAll() ? &AddGroup(*group) : rule_.FindBallGroup(group->GetCode());
      if (!ruleGroup || !ReadItems(*group, *ruleGroup)) return false;
      // The check adds up all items of a group, so reading a single group column skips it.
      const bool checksGroups = ReadsAll() || section_.column == "filters";
      if (checksGroups && !CheckGroupedPick(*group, *ruleGroup)) return false;
    }
    return true;
  }

  // Makes an item for each ball to choose, with positions from 1 as the ids that ReadItems looks
  // up. Use the returned reference before the next group is added, as growing the list may move
  // its elements.
  CRuleBallGroup& AddGroup(const CBallGroup& group) {
    CRuleBallGroup added{group.GetCode(), group.GetName(), rule_.pickClass};
    for (int position = 1; position <= group.GetChooseBallCount(); ++position) {
      added.items.push_back({group.GetColumnName(position), position});
    }
    return rule_.ballGroups.emplace_back(std::move(added));
  }

  bool ReadItems(const CBallGroup& group, CRuleBallGroup& ruleGroup) {
    const bool oneStep = !ReadsAll() && section_.stage >= 1 && section_.step >= 1;
    for (int position = 1; position <= group.GetChooseBallCount(); ++position) {
      CRuleGroupItem* item = ruleGroup.FindItemById(position);
      const auto readItem = [&](std::string& cell) {
        cell = std::string(Trim(cell));
        ItemParser parser(context_.language, group, rule_.pickClass, *item, sink_);
        return oneStep ? parser.ParseStep(section_.stage, section_.step) : parser.ParseColumn(cell);
      };
      // The null test has to come first, because readItem dereferences the item.
      if (!item || !ReadColumn(item->code, readItem)) return false;
    }
    return true;
  }

  bool CheckGroupedPick(const CBallGroup& group, const CRuleBallGroup& ruleGroup) {
    if (rule_.pickClass != PickClass::Grouped) return true;
    // With 3 balls to choose, a repeat of 1 or 2 rules out a grouped pick, while 0 or 3 goes on to
    // the count below.
    if (group.GetRepeat() >= 1 && group.GetRepeat() < group.GetChooseBallCount()) {
      return Refuse("class", "不能使用组选"_gbk);
    }
    // In a run, a chooser sets the output counts of its own rule.
    if (!sink_ && context_.choosers.FindByCode(rule_.aid)) return true;
    // The items' counts must add up to the balls to choose: for 3 balls, 2+1+0 passes and 2+2+0 is
    // refused. The 64-bit sum keeps large counts from overflowing.
    std::int64_t total = 0;
    for (const CRuleGroupItem& item : ruleGroup.items) total += item.outputCount;
    return total == group.GetChooseBallCount() || Refuse(ruleGroup.code, "组选结果总数错误"_gbk);
  }

  const RuleCodeContext& context_;
  CRule& rule_;
  RuleSection section_;
};

}  // namespace

// The schemas have to contain the rule table, which is dereferenced at once. `lottery` must
// outlive the context, which keeps references into it.
RuleCodeContext::RuleCodeContext(const LotteryContext& lottery, const IParameterChecker* installedFunctions)
    : language{lottery.balls, lottery.features, installedFunctions},
      table(*lottery.schemas.FindTable(table_key::kRule)),
      choosers(lottery.features.ruleChoosers) {}

namespace {

// The first error of a second reading, which notes it.
CodeError FirstError(const RuleCodeContext& context, const CDataRow& row) {
  CDataRow scratch = row;
  CRule rule;
  CodeSink sink({}, CodeSink::kNoCaret);
  RowParser(context, scratch, rule, {}, &sink).Parse();
  if (!sink.Report().error.text.empty()) return sink.Report().error;
  // The editor puts a bad "om" right without a word, while a run refuses it.
  const std::string orderMode(WithoutSpaces(Trim(row.GetValue(context.table.PositionOfField("om")))));
  if (!ReadStatisticSetting(orderMode))
    return {.column = "om", .text = CTextTable::GetText(texts::kBadOrderMode)};
  // Also reached when the aid or id is missing, as Parse does not read them.
  return {};
}

// Why a run cannot use the rule.
void LogUnreadRule(const RuleCodeContext& context, const CDataRow& row, bool identityRead) {
  const std::string name = GbkToUtf8(row.GetValue(context.table.PositionOfField("name")));
  if (!identityRead) return LogFailure("rule", "{}: its aid or id is missing", name);
  const CodeError error = FirstError(context, row);
  if (error.text.empty()) return LogFailure("rule", "{}: it cannot be read", name);
  const std::string step = error.step > 0 ? fmt::format(" stage {} step {}", error.stage, error.step) : "";
  LogFailure("rule", "{}: {}{} at byte {}: {}", name, error.column, step, error.position,
             GbkToUtf8(error.text));
}

}  // namespace

bool LoadRule(const RuleCodeContext& context, const CDataRow& row, CRule& rule) {
  CDataRow scratch = row;
  RowParser parser(context, scratch, rule, {}, nullptr);
  const bool identityRead = parser.ReadIdentity();
  if (identityRead && parser.Parse()) return true;
  // Finding the cause costs another reading, so it is done just when the log is on.
  if (FailureLogOn()) LogUnreadRule(context, row, identityRead);
  return false;
}

std::optional<CodeError> FindRuleFault(const RuleCodeContext& context, const CDataRow& row) {
  CRule rule;
  if (LoadRule(context, row, rule)) return std::nullopt;
  return FirstError(context, row);
}

CodeReport ParseRuleCodeSection(const RuleCodeContext& context, CDataRow& row, CRule& rule,
                                const RuleSection& section) {
  CodeSink sink(section.column, section.caret);
  // Parse can return false without a recorded error, as for a group the rule lacks, and the sink
  // has to learn of that too.
  if (!RowParser(context, row, rule, section, &sink).Parse()) sink.FailSilently();
  return sink.Report();
}

}  // namespace zorvane
