#include "model/statistics/number_statistic.h"

#include "model/lottery/ball_model.h"

namespace zorvane {

CNumberStatistic::CNumberStatistic(int number, int valueCount)
    : number_(number), values_(std::clamp(valueCount, 0, kMaxValueCount)) {}

bool CNumberStatistic::SetFirstValue(int value, int index) {
  if (Has(index)) values_[index].first = value;
  return Has(index);
}

bool CNumberStatistic::SetSecondValue(int value, int index) {
  if (Has(index)) values_[index].second = value;
  return Has(index);
}

const CNumberStatistic* CNumberStatisticGroup::FindByNumber(int number) const {
  if (statistics.empty()) return nullptr;
  // Balls are nearly always numbered without gaps.
  const auto guess = static_cast<std::size_t>(std::int64_t{number} - statistics.front().GetNumber());
  if (guess < statistics.size() && statistics[guess].GetNumber() == number) return &statistics[guess];
  const auto found = std::ranges::lower_bound(statistics, number, {}, &CNumberStatistic::GetNumber);
  return found != statistics.end() && found->GetNumber() == number ? &*found : nullptr;
}

CNumberStatistic* CNumberStatisticGroup::FindByNumber(int number) {
  return const_cast<CNumberStatistic*>(std::as_const(*this).FindByNumber(number));
}

CNumberStatisticGroup MakeStatisticGroup(const CBallGroup& group) {
  CNumberStatisticGroup result{
      .code = group.GetCode(), .resultCount = group.GetResultBallCount(), .ordered = group.GetOrder() != 0};
  for (const int number : group.Numbers()) {
    CNumberStatistic& statistic = result.statistics.emplace_back(number, result.resultCount + 1);
    statistic.useLimit = statistic.remainingUses = std::max(group.GetRepeat(), 1);
  }
  return result;
}

std::optional<CNumberStatisticList> MakeStatisticList(const CLotteryBall& lottery) {
  CNumberStatisticList list;
  for (int i = 1; i <= lottery.GetGroupCount(); ++i) {
    const CBallGroup& group = *lottery.GetGroupAt(i);
    const bool repeatIsValid = group.GetRepeat() == 0 || group.GetRepeat() > 1;
    if (group.GetCode().empty() || group.GetResultBallCount() < 1 || !repeatIsValid) return std::nullopt;
    list.groups.push_back(MakeStatisticGroup(group));
  }
  return list.groups.empty() ? std::nullopt : std::optional(std::move(list));
}

}  // namespace zorvane
