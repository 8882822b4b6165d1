#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/pick/number_list.h"

namespace zorvane {

class CBallGroup;
class CLotteryBall;

// The figures of one ball. Index 0 is over all positions of a draw, index k for position k. The first
// values are those counted from the reference draws; the second are a copy that a pick run works on.
class CNumberStatistic {
 public:
  static constexpr int kMaxValueCount = 100;

  // `valueCount` is clamped to 0..kMaxValueCount.
  CNumberStatistic(int number, int valueCount);

  int GetNumber() const { return number_; }
  int GetValueCount() const { return static_cast<int>(values_.size()); }

  // Outside the indexes a getter answers 0 and a setter false.
  int GetFirstValue(int index) const { return Has(index) ? values_[index].first : 0; }
  int GetSecondValue(int index) const { return Has(index) ? values_[index].second : 0; }
  bool SetFirstValue(int value, int index);
  bool SetSecondValue(int value, int index);

  int useLimit = 1;  // How often one pick may use the number.
  int remainingUses = 1;

 private:
  bool Has(int index) const { return index >= 0 && index < GetValueCount(); }

  int number_;
  std::vector<std::pair<int, int>> values_;
};

struct CNumberStatisticGroup {
  std::string code;     // The ball group's, like the next two.
  int resultCount = 0;  // Balls per draw.
  bool ordered = false;
  std::vector<CNumberStatistic> statistics;  // In ascending order of number.

  CNumberStatistic* FindByNumber(int number);
  const CNumberStatistic* FindByNumber(int number) const;
};

struct CNumberStatisticList {
  std::vector<CNumberStatisticGroup> groups;

  CNumberStatisticGroup* FindGroup(std::string_view code) { return ElementWithCode(groups, code); }
  const CNumberStatisticGroup* FindGroup(std::string_view code) const {
    return ElementWithCode(groups, code);
  }
};

// A zeroed statistic for every ball, whose use limit is the group's "repeat" value, or 1 when that is 0.
CNumberStatisticGroup MakeStatisticGroup(const CBallGroup& group);
// The same for every group. None when there is no group, or one has no code, draws no ball or has a
// "repeat" value that is negative or 1.
std::optional<CNumberStatisticList> MakeStatisticList(const CLotteryBall& lottery);

}  // namespace zorvane
