#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "expression/filter/evaluation_spares.h"
#include "expression/filter/filter_context.h"

namespace zorvane {

class CRuleChooseSource;
struct CChooseSource;
struct CLotteryChoose;

// The numbers of one ball group in a draw or a stored pick, in position order; kNoBall for an empty cell.
struct GroupNumbers {
  std::string code;
  std::vector<int> numbers;
};
using DrawNumbers = std::vector<GroupNumbers>;

// The context over the model's records. Its owner fills what its work has, and invalidates the cache when
// the candidate or the history changes. It runs no installed function; a host that can derives from it.
class PickContext : public IFilterContext {
 public:
  explicit PickContext(const FilterLanguage& language) : language_(language) {}

  const FilterLanguage& GetLanguage() const override { return language_; }
  CResultCache* GetResultCache() const override { return cache; }
  // The group's result sets joined, and sorted unless the group is ordered.
  void GetCandidateNumbers(const CBallGroup& group, std::vector<int>& numbers) const override;
  int GetHistoryCount() const override { return static_cast<int>(history.size()); }
  std::vector<int> GetHistoryNumbers(int draw, const CBallGroup& group) const override;
  std::vector<int> GetTargetNumbers(const CBallGroup& group) const override;
  std::vector<int> GetCheckedPickNumbers(const CBallGroup& group) const override;
  // Negative numbers are passed over. In a scheme's source a ball gets the weight 1.
  bool AddSourceNumbers(std::span<const int> numbers) override;
  // An empty source is filled first: a rule's from its upper source, or else with all its balls, a scheme's
  // with the balls of the active group.
  bool KillSourceNumbers(std::span<const int> numbers) override;
  EvaluationSpares* GetSpares() override { return &spares_; }
  // For whoever changes the candidate's numbers behind the cache's back, as a plug-in may through the host.
  void ForgetCandidateRead() { lastRead_.cache = nullptr; }
  std::optional<FilterValue> ExecuteInstalledFunction(CExpressionNode&) override { return std::nullopt; }

  // Borrowed; each may be null.
  CResultCache* cache = nullptr;
  const CLotteryChoose* candidate = nullptr;
  CRuleChooseSource* ruleSource = nullptr;
  CChooseSource* schemeSource = nullptr;

  std::string activeBallGroup;       // The code of the group that `schemeSource` feeds.
  std::vector<DrawNumbers> history;  // The newest first.
  DrawNumbers target;
  DrawNumbers checkedPick;

 private:
  // A group's numbers in the candidate as last read; good until the cache hears of a change.
  struct CandidateRead {
    const CResultCache* cache = nullptr;  // Null when there is none.
    std::uint64_t changes = 0;
    const CLotteryChoose* candidate = nullptr;
    const CBallGroup* group = nullptr;
    bool kept = false;  // Whether `numbers` holds what was read.
    std::vector<int> numbers;
  };

  FilterLanguage language_;
  EvaluationSpares spares_;
  mutable CandidateRead lastRead_;
};

}  // namespace zorvane
