#pragma once

#include <memory>

#include "model/pick/lottery_choose.h"
#include "model/rule/rule.h"
#include "model/table/data_row.h"

namespace zorvane {

class FeatureBridge;
class TargetPicking;

// What differs between a run by rule and a run by scheme. One object serves one job.
class PickMethod {
 public:
  virtual ~PickMethod() = default;

  // Reads a target's rule or scheme row. The other operations speak of the row that was loaded last.
  virtual bool Load(const CDataRow& row) = 0;
  virtual const PickPlan& Plan() const = 0;
  virtual PickClass GetPickClass() const = 0;
  // Null for a scheme.
  virtual CRule* Rule() { return nullptr; }
  // How the reference draws are counted.
  virtual StatisticSetting Statistic() const { return {}; }

  // Makes and commits the picks that the target asks for.
  virtual void MakePicks(TargetPicking& target) = 0;
};

// In run/rule_method.cpp and scheme/scheme_method.cpp, beside what each method does.
std::unique_ptr<PickMethod> MakeRuleMethod(const FeatureBridge& bridge);
std::unique_ptr<PickMethod> MakeSchemeMethod(const FeatureBridge& bridge);

}  // namespace zorvane
