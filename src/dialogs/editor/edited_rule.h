#pragma once

#include <optional>
#include <string_view>

#include "dialogs/editor/edited_plan.h"
#include "expression/rule/rule_parser.h"
#include "model/rule/rule.h"

namespace zorvane {

// Names a part of a rule by its positions, from 1, as far down as the part lies; the rest are 0.
struct RulePath {
  int group = 0;
  int item = 0;
  int stage = 0;
  int step = 0;

  friend bool operator==(const RulePath&, const RulePath&) = default;
};

// The rule editor's row and model. A path must name a part that exists, at the level that the call needs.
class EditedRule final : public EditedPlan {
 public:
  EditedRule(const EditorContext& context, CDataRow row);

  PickPlan& Plan() override { return rule_; }
  void ParseColumn(std::string_view column) override;
  std::optional<CodeError> FindFault() const override { return FindRuleFault(code_, Row()); }

  CRule& Rule() { return rule_; }
  CRuleBallGroup& Group(const RulePath& path) { return rule_.ballGroups.at(path.group - 1); }
  const CBallGroup& BallGroup(const RulePath& path) const {
    return *Context().lottery.balls.GetGroupAt(path.group);
  }
  CRuleGroupItem& Item(const RulePath& path) { return Group(path).items.at(path.item - 1); }
  CRulePickStage& Stage(const RulePath& path) { return Item(path).stages.at(path.stage - 1); }
  CRulePickStep& Step(const RulePath& path) { return Stage(path).steps.at(path.step - 1); }

  // These change the model and the columns concerned.
  // The items are rewritten only when the class is another than before.
  void SetClass(PickClass pickClass);
  void SetStatistic(StatisticSetting setting);
  void SetOutputCount(const RulePath& item, int count);
  // A stage or step is inserted so that `path` names it.
  void InsertStage(const RulePath& path);
  void InsertStep(const RulePath& path);
  void RemoveStage(const RulePath& path);
  void RemoveStep(const RulePath& path);
  void ClearStages(const RulePath& item);
  void ClearSteps(const RulePath& stage);
  // Exchanges two stages of one item, or two steps of one stage.
  void Swap(const RulePath& first, const RulePath& second);

  // After a step's fields were changed: writes its code, and its item's column from the steps' texts.
  void UpdateStepCode(const RulePath& path);
  // Stores the text as it is, in the step and in its item's column, and reads the step from it.
  void ApplyStepCode(const RulePath& path, std::string_view text);

 private:
  void ReadItemsWithAnyCount();
  void RewriteItem(const RulePath& path);
  void StoreItemText(const RulePath& path, const std::string& stages);

  RuleCodeContext code_;
  CRule rule_;
};

// The row that a new rule starts from; none when the table lacks one of the columns to fill.
std::optional<CDataRow> NewRuleTemplate(const CTableSchema& table);

}  // namespace zorvane
