#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "expression/filter/pick_context.h"
#include "script/host/script_environment.h"
#include "zorvane/function_host.h"

namespace zorvane {

class CPickTask;
class FeatureBridge;
struct CDataRow;
struct CRule;

// The context of one pick run, tally or single request, as the evaluator, scripts and plug-ins see it. Its
// maker sets what the work has; all of that is borrowed and may be null. One thread uses it.
class CFunctionHost final : public PickContext, public UncountedObject<IFunctionHost> {
 public:
  // `owner` must outlive the host.
  explicit CFunctionHost(const FeatureBridge& owner);
  ~CFunctionHost() override;

  const FeatureBridge& Owner() const { return owner_; }
  IFunctionHost* GetHostInterface() { return this; }

  // Each of these three also reads the rows' numbers for the built-in functions, so call it again when a row
  // has changed. The cache is the caller's to invalidate.
  void SetTask(const CPickTask* task);
  void SetTargetRow(const CDataRow* historyRow);
  void SetCheckedPickRow(const CDataRow* detailRow);
  void SetPickResult(CLotteryChoose* pick) { candidate = pickResult_ = pick; }

  const CPickTask* Task() const { return task_; }
  const CDataRow* TargetRow() const { return targetRow_; }
  const CDataRow* CheckedPickRow() const { return checkedPickRow_; }
  CLotteryChoose* PickResult() const { return pickResult_; }

  CScriptEnvironment environment;
  CRule* rule = nullptr;  // Without one, the pick result keeps the counts of a grouped pick.
  CExpressionNode* currentCall = nullptr;
  const CChooserEntry* chooser = nullptr;  // The one that is being served.
  std::stop_token stop;                    // Interrupts scripts. Without it they have a time limit.
  // Stores the pick result for a chooser and answers the status; none when the run cannot take a pick.
  std::function<std::optional<std::string>(std::string_view tail)> commit;

  int GetHistoryCount() const override;
  std::vector<int> GetHistoryNumbers(int draw, const CBallGroup& group) const override;
  bool KillSourceNumbers(std::span<const int> numbers) override;
  std::optional<FilterValue> ExecuteInstalledFunction(CExpressionNode& call) override;

  QueryResult QueryInterface(const Guid& iid, void** out) override;
  IScriptEnvironment* GetEnvironment() override { return &environment; }
  IScriptValue* NewValue() override;
  IRangeValueList* NewRangeValueList() override;
  IRangeValueLists* NewRangeValueLists() override;
  ILotteryBall* GetLotteryBall() override;
  IHistoryAccess* GetHistoryAccess() override;
  IChooseAccess* GetChooseAccess() override { return choose_.get(); }
  IChooseSourceAccess* GetChooseSourceAccess() override {
    return schemeSource ? chooseSource_.get() : nullptr;
  }
  IRuleChooseSourceAccess* GetRuleChooseSourceAccess() override {
    return ruleSource ? ruleChooseSource_.get() : nullptr;
  }
  IValueList* GetCallArguments() override { return currentCall; }
  IValueList* NewCallNode() override { return MakeCountedCallNode().Detach(); }
  bool CallFunction(const char* name, IValueList* arguments, FilterValueType* type, bool* boolValue,
                    int* intValue, double* floatValue, char** text, IFilterObject** object,
                    bool useCache) override;
  IFilterObject* CreateObject(const char* kindName) override;
  const void* GetOwner() override { return &owner_; }
  ITargetAccess* GetTargetAccess() override { return targetRow_ ? target_.get() : nullptr; }
  ITargetChooseAccess* GetTargetChooseAccess() override {
    return checkedPickRow_ ? targetChoose_.get() : nullptr;
  }

 private:
  const FeatureBridge& owner_;
  const CPickTask* task_ = nullptr;
  const CDataRow* targetRow_ = nullptr;
  const CDataRow* checkedPickRow_ = nullptr;
  CLotteryChoose* pickResult_ = nullptr;

  const std::unique_ptr<IHistoryAccess> history_;
  const std::unique_ptr<ITargetAccess> target_;
  const std::unique_ptr<ITargetChooseAccess> targetChoose_;
  const std::unique_ptr<IChooseAccess> choose_;
  const std::unique_ptr<IChooseSourceAccess> chooseSource_;
  const std::unique_ptr<IRuleChooseSourceAccess> ruleChooseSource_;
};

// The values of a call's arguments; none while one of them has no value.
std::optional<std::vector<FilterValue>> ReadArguments(IValueList* call);

}  // namespace zorvane
