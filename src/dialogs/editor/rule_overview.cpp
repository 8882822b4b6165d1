#include "dialogs/editor/rule_overview.h"

#include <fmt/format.h>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

constexpr char kLineEnd[] = "\r\n";

void EndWith(std::string& text, char mark) {
  if (!text.ends_with(mark)) text += mark;
}

void AppendStage(std::string& text, const CRulePickStage& stage, std::string_view indent = {}) {
  if (stage.steps.empty()) return;
  text += indent;
  for (const CRulePickStep& step : stage.steps) {
    if (step.takeOperation == TakeOperation::None) continue;
    if (&step != &stage.steps.front()) EndWith(text, ',');
    text += step.text;
  }
  EndWith(text, ';');
  text += kLineEnd;
}

}  // namespace

std::string GroupTitle(const CRuleBallGroup& group) {
  return fmt::format("{}{}({})", CTextTable::GetText(texts::kOverviewBallGroup), group.groupName, group.code);
}

std::string ItemLabel(const CRuleBallGroup& group, const CRuleGroupItem& item) {
  return group.pickClass == PickClass::Grouped
             ? fmt::format("{:2}: [=> {:2} ]", item.position, item.outputCount)
             : fmt::format("{:2}:", item.position);
}

std::string ItemTitle(const CRuleBallGroup& group, const CRuleGroupItem& item) {
  const std::string& stages = CTextTable::GetText(texts::kOverviewStages);
  switch (group.pickClass) {
    case PickClass::Combined:
      return stages;
    case PickClass::Single:
      return fmt::format("{:2}: {}", item.position, stages);
    case PickClass::Grouped:
      return fmt::format("{}[=> {:2} ]: {}", CTextTable::GetText(texts::kOverviewCombination),
                         item.outputCount, stages);
    case PickClass::None:
      break;
  }
  return {};
}

std::string BuildStageOverview(const CRulePickStage& stage) {
  std::string text;
  AppendStage(text, stage);
  return text;
}

std::string BuildItemOverview(const CRuleGroupItem& item) {
  std::string text;
  for (const CRulePickStage& stage : item.stages) AppendStage(text, stage);
  return text;
}

std::string BuildGroupOverview(const CRuleBallGroup& group) {
  std::string text;
  if (group.pickClass == PickClass::Combined) text = CTextTable::GetText(texts::kOverviewStages) + kLineEnd;
  const bool itemsHaveHeadings =
      group.pickClass == PickClass::Single || group.pickClass == PickClass::Grouped;
  for (const CRuleGroupItem& item : group.items) {
    if (itemsHaveHeadings) text += ItemTitle(group, item) + kLineEnd;
    for (const CRulePickStage& stage : item.stages) AppendStage(text, stage, "\t");
  }
  return text;
}

}  // namespace zorvane
