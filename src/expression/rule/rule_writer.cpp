/*
 * Turns the steps, stages and items of a rule back into text for the parser. WriteRulePickStep
 * strings a step's parts together in a fixed order, where an unused part gives an empty string;
 * steps are joined by "," and stages by ";". Region codes are preferred to lists of numbers, which
 * relies on a stored code still standing for the stored balls. The functions share no state and
 * leave the rule unchanged.
 */
#include "expression/rule/rule_writer.h"

#include <fmt/format.h>

#include "expression/filter/printer.h"
#include "expression/rule/ball_list.h"
#include "expression/rule/code_scanner.h"
#include "expression/rule/step_take.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr int kFuzzyDigits = 2;

std::string Braced(const std::vector<std::string>& items) { return "{" + Join(items, ",") + "}"; }

std::string WriteRegions(const std::vector<CStepRegion>& regions) {
  std::vector<std::string> texts;
  texts.reserve(regions.size());
  for (const CStepRegion& region : regions) {
    // The code wins over the balls, so code that changes a region's balls must also clear its
    // code, as MergeRegions does.
    texts.push_back((region.forced ? "@" : "") +
                    (region.code.empty() ? WriteBallList(SortedNumbers(region.balls)) : region.code));
  }
  return regions.empty() ? "" : Braced(texts);
}

// A region whose balls stand side by side in a list of values.
struct RegionMatch {
  std::size_t valuesBefore = 0;
  std::size_t length = 0;
  std::string code;
};

// The earliest match; of those the longest; of those the last region. Length 0 when there is none.
RegionMatch FindFirstRegion(const CBallGroup& group, std::span<const int> values) {
  RegionMatch best{.valuesBefore = values.size()};
  for (const auto& set : group.RegionSets()) {
    for (const auto& region : set->Regions()) {
      // The balls must stand together and in the region's own order: a region of 1,3 is found in
      // 5,1,3 but not in 3,1.
      const std::vector<int>& balls = region->Numbers();
      const std::size_t before =
          std::search(values.begin(), values.end(), balls.begin(), balls.end()) - values.begin();
      // `before` equals the size when the search finds nothing. Codes that are not names are
      // passed over, because the reader takes codes as names.
      if (before == values.size() || !IsCodeName(set->GetCode()) || !IsCodeName(region->GetCode())) continue;
      if (before < best.valuesBefore || (before == best.valuesBefore && balls.size() >= best.length)) {
        best = {before, balls.size(), set->GetCode() + "." + region->GetCode()};
      }
    }
  }
  return best;
}

std::string WriteDirectSource(const CBallGroup* group, std::span<const int> values) {
  if (values.empty()) return "";
  // Order counts here, since "$$" reads back as the group's numbers in their own order.
  if (group && std::ranges::equal(values, group->Numbers())) return "$$";
  std::vector<std::string> items;
  while (!values.empty()) {
    // Each round writes the plain values ahead of a match, then its code, and cuts both off. With
    // zone.z1 = 1,2,3 the values 9,1,2,3,4 give "${9,zone.z1,4}". Without a match, or without a
    // group, the rest is written as plain numbers and the loop ends.
    const RegionMatch match = group ? FindFirstRegion(*group, values) : RegionMatch{};
    const std::size_t plainCount = match.length == 0 ? values.size() : match.valuesBefore;
    for (const int value : values.first(plainCount)) items.push_back(std::to_string(value));
    if (match.length != 0) items.push_back(match.code);
    values = values.subspan(plainCount + match.length);
  }
  return "$" + Braced(items);
}

std::string WriteSourceFilters(const std::vector<CExpressionNode>& calls) {
  std::string text = calls.empty() ? "" : "$";
  for (const CExpressionNode& call : calls) text += ">>" + FormatFunctionCall(call);
  return text;
}

std::string WriteFuzzyPick(const CFuzzyPick& fuzzyPick) {
  if (fuzzyPick.items.empty()) return "";
  std::vector<std::string> items;
  for (const CFuzzyPickItem& item : fuzzyPick.items) items.push_back(WriteBallList(item.balls, kFuzzyDigits));
  // A recorded code stands for all the items, as in "<zone>", so it must be empty once they are
  // more than that one set.
  return "<" + (fuzzyPick.code.empty() ? Join(items, ",") : fuzzyPick.code) + ">";
}

std::string WriteSortMode(int mode) {
  if (mode == kSortRandom) return "!?";
  // Any other mode below kSortByAllBalls writes nothing.
  return mode >= kSortByAllBalls ? fmt::format("!{}", mode) : "";
}

// "{1~3,5}"
std::string WriteChoices(const CNumberEntrySet& choices) {
  std::vector<std::string> runs;
  for (auto first = choices.begin(); first != choices.end();) {
    // A run stops at kMaxValuesInRun values because the reader keeps no more of one. The values 1
    // to 150 become "{1~100,101~150}", where "{1~150}" would lose the last 50.
    auto end = first + 1;
    while (end != choices.end() && *end - 1 == end[-1] && end - first < kMaxValuesInRun) ++end;
    runs.push_back(end - first == 1 ? std::to_string(*first) : fmt::format("{}~{}", *first, end[-1]));
    first = end;
  }
  return Braced(runs);
}

std::string WriteTake(const CRulePickStep& step) {
  std::string text = step.takeOperation == TakeOperation::Forward    ? "+"
                     : step.takeOperation == TakeOperation::Backward ? "-"
                                                                     : "?";
  text +=
      step.takeOrderChoices.IsEmpty() ? std::to_string(step.takeOrder) : WriteChoices(step.takeOrderChoices);
  // A count of 1 is what the reader assumes at least, so it is left out: forward, order 2, three
  // times is "+2(3)".
  if (step.repeatCount > 1) text += fmt::format("({})", step.repeatCount);
  return text;
}

std::string WriteAdjustment(const CRulePickStep& step) {
  const std::string mark = step.adjustTakeOrder ? "#" : "";
  if (!step.adjustChoices.IsEmpty()) {
    // Beside choices, `resultAdjust` supplies just the sign. The reader stores -1 for "-{1,3}".
    return mark + (step.resultAdjust < 0 ? "-" : "+") + WriteChoices(step.adjustChoices);
  }
  // No adjustment drops the "#" as well, since the reader insists on a sign after it. Otherwise 2
  // becomes "+2" or "#+2".
  return step.resultAdjust == 0 ? "" : fmt::format("{}{:+}", mark, step.resultAdjust);
}

}  // namespace

bool HasUnreadPrefix(const CRuleGroupItem& item) {
  const CRulePickStep* first = item.stages.empty() ? nullptr : ElementAt(item.stages.front().steps, 1);
  return first && first->unread && first->text.starts_with('[');
}

std::string WriteOrderMode(StatisticSetting setting) {
  return fmt::format("#{}*{}", setting.method, setting.passes);
}

std::string WriteRuleGroupItem(const CLotteryBall& lottery, const CRuleBallGroup& group,
                               const CRuleGroupItem& item) {
  std::vector<std::string> stages;
  for (const CRulePickStage& stage : item.stages) {
    // A stage without steps would leave a stray ";".
    if (!stage.steps.empty()) stages.push_back(WriteRulePickStage(lottery, group, stage));
  }
  // An unread prefix is still in the first step's text, and writing the count as well would double
  // it. A count of 2 over two stages gives "[2]+1;-1".
  const bool prefixed = group.pickClass == PickClass::Grouped && !stages.empty() && !HasUnreadPrefix(item);
  return (prefixed ? fmt::format("[{}]", item.outputCount) : "") + Join(stages, ";");
}

std::string WriteRulePickStage(const CLotteryBall& lottery, const CRuleBallGroup& group,
                               const CRulePickStage& stage) {
  std::vector<std::string> steps;
  for (const CRulePickStep& step : stage.steps) {
    steps.push_back(step.unread ? UnreadCode(step.text) : WriteRulePickStep(lottery, group, step));
  }
  return Join(steps, ",");
}

std::string WriteRulePickStep(const CLotteryBall& lottery, const CRuleBallGroup& group,
                              const CRulePickStep& step) {
  // This leading "@" switches requirements off, while one inside the braces marks a forced region:
  // "@{@zone.z1}$$+1" has both. An unknown group code is allowed and merely keeps the values as
  // plain numbers.
  return (step.requirementsDisabled ? "@" : "") + WriteRegions(step.regions) +
         WriteDirectSource(lottery.FindGroupByCode(group.code), step.values) +
         WriteSourceFilters(step.sourceFilters) + WriteFuzzyPick(step.fuzzyPick) +
         WriteSortMode(step.sortMode) + WriteTake(step) + WriteAdjustment(step);
}

}  // namespace zorvane
