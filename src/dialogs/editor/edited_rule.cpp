#include "dialogs/editor/edited_rule.h"

#include <fmt/format.h>

#include "expression/rule/rule_writer.h"
#include "model/texts/text_ids.h"
#include "platform/text.h"

namespace zorvane {
namespace {

enum class EmptyTexts { Skip, Keep };

// The steps' own texts, which may have been typed, with the separators of an item's column.
std::string JoinStepTexts(const CRuleGroupItem& item, EmptyTexts empty) {
  const auto add = [empty](std::vector<std::string>& texts, std::string text) {
    if (!text.empty() || empty == EmptyTexts::Keep) texts.push_back(std::move(text));
  };
  std::vector<std::string> stages;
  for (const CRulePickStage& stage : item.stages) {
    std::vector<std::string> steps;
    for (const CRulePickStep& step : stage.steps) add(steps, step.text);
    add(stages, Join(steps, ","));
  }
  return Join(stages, ";");
}

}  // namespace

EditedRule::EditedRule(const EditorContext& context, CDataRow row)
    : EditedPlan(context, *context.lottery.schemas.FindTable(table_key::kRule), std::move(row)),
      code_(context.lottery, context.installedFunctions) {
  ParseRuleCodeSection(code_, RowToParse(), rule_);
  if (rule_.pickClass == PickClass::Grouped) ReadItemsWithAnyCount();
}

// The parser gives up on a grouped item whose output count is still wrong, and its steps would be lost at
// the very change that corrects the count.
void EditedRule::ReadItemsWithAnyCount() {
  rule_.pickClass = PickClass::Single;
  for (const CRuleBallGroup& group : rule_.ballGroups) {
    for (const CRuleGroupItem& item : group.items) ParseColumn(item.code);
  }
  rule_.pickClass = PickClass::Grouped;
}

void EditedRule::ParseColumn(std::string_view column) {
  ParseRuleCodeSection(code_, RowToParse(), rule_, {.column = column});
}

void EditedRule::SetClass(PickClass pickClass) {
  SetColumn(plan_column::kClass, std::to_string(static_cast<int>(pickClass)));
  if (std::exchange(rule_.pickClass, pickClass) == pickClass) return;
  for (CRuleBallGroup& group : rule_.ballGroups) {
    group.pickClass = pickClass;
    for (const CRuleGroupItem& item : group.items) {
      SetColumn(item.code, WriteRuleGroupItem(Context().lottery.balls, group, item));
    }
  }
}

void EditedRule::SetStatistic(StatisticSetting setting) {
  rule_.statistic = setting;
  SetColumn(plan_column::kOrderMode, WriteOrderMode(setting));
}

void EditedRule::SetOutputCount(const RulePath& item, int count) {
  Item(item).outputCount = count;
  RewriteItem(item);
}

void EditedRule::InsertStage(const RulePath& path) {
  auto& stages = Item(path).stages;
  stages.emplace(stages.begin() + (path.stage - 1));
}

void EditedRule::InsertStep(const RulePath& path) {
  CRulePickStep step{.sortMode = kSortByAllBalls, .takeOperation = TakeOperation::Random, .takeOrder = 1};
  step.text = WriteRulePickStep(Context().lottery.balls, Group(path), step);
  auto& steps = Stage(path).steps;
  steps.insert(steps.begin() + (path.step - 1), std::move(step));
  RewriteItem(path);
}

void EditedRule::RemoveStage(const RulePath& path) {
  auto& stages = Item(path).stages;
  stages.erase(stages.begin() + (path.stage - 1));
  RewriteItem(path);
}

void EditedRule::RemoveStep(const RulePath& path) {
  auto& steps = Stage(path).steps;
  steps.erase(steps.begin() + (path.step - 1));
  RewriteItem(path);
}

void EditedRule::ClearStages(const RulePath& item) {
  Item(item).stages.clear();
  SetOutputCount(item, 0);
}

void EditedRule::ClearSteps(const RulePath& stage) {
  Stage(stage).steps.clear();
  RewriteItem(stage);
}

void EditedRule::Swap(const RulePath& first, const RulePath& second) {
  if (first.step == 0) {
    std::swap(Stage(first), Stage(second));
  } else {
    std::swap(Step(first), Step(second));
  }
  RewriteItem(first);
}

void EditedRule::UpdateStepCode(const RulePath& path) {
  Step(path).unread = false;
  Step(path).text = WriteRulePickStep(Context().lottery.balls, Group(path), Step(path));
  StoreItemText(path, JoinStepTexts(Item(path), EmptyTexts::Skip));
}

void EditedRule::ApplyStepCode(const RulePath& path, std::string_view text) {
  Step(path).text = text;
  StoreItemText(path, JoinStepTexts(Item(path), EmptyTexts::Keep));
  ParseRuleCodeSection(code_, RowToParse(), rule_, {Item(path).code, path.stage, path.step});
}

void EditedRule::RewriteItem(const RulePath& path) {
  SetColumn(Item(path).code, WriteRuleGroupItem(Context().lottery.balls, Group(path), Item(path)));
}

void EditedRule::StoreItemText(const RulePath& path, const std::string& stages) {
  const CRuleGroupItem& item = Item(path);
  const bool prefixed =
      Group(path).pickClass == PickClass::Grouped && !stages.empty() && !HasUnreadPrefix(item);
  SetColumn(item.code, (prefixed ? fmt::format("[{}]", item.outputCount) : "") + stages);
}

std::optional<CDataRow> NewRuleTemplate(const CTableSchema& table) {
  return NewPlanRow(table, texts::kNewRuleName, texts::kNewRuleDescription, PickClass::Combined);
}

}  // namespace zorvane
