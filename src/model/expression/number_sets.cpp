#include "model/expression/number_sets.h"

#include <algorithm>

#include "foundation/unique_key.h"

namespace zorvane {
namespace {

bool HasPosition(const auto& list, int position) { return position >= 1 && position <= std::ssize(list); }

int NumberAt(const std::vector<int>& numbers, int position) {
  return HasPosition(numbers, position) ? numbers[position - 1] : kNoBall;
}

void DropNegative(std::vector<int>& numbers) {
  std::erase_if(numbers, [](int number) { return number < 0; });
}

}  // namespace

template <class Interface>
QueryResult NumberSetObject<Interface>::QueryInterface(const Guid& iid, void** out) {
  if (out &&
      (CEsObject::GetSelf<IBallSet>(this, iid, out) || CEsObject::GetSelf<IFilterObject>(this, iid, out))) {
    return QueryResult::Found;
  }
  return EsObject<Interface>::QueryInterface(iid, out);
}

template <class Interface>
bool NumberSetObject<Interface>::SetObjectCode(const char* text) {
  code_ = text ? text : "";
  return true;
}

template <class Interface>
bool NumberSetObject<Interface>::SetObjectName(const char* text) {
  name_ = text ? text : "";
  return true;
}

template <class Interface>
int NumberSetObject<Interface>::FindBall(int number) {
  const auto found = std::ranges::lower_bound(ascending_, number);
  return found != ascending_.end() && *found == number ? static_cast<int>(found - ascending_.begin()) + 1 : 0;
}

template <class Interface>
int NumberSetObject<Interface>::GetBall(int position) {
  return NumberAt(ascending_, position);
}

template <class Interface>
const std::string& NumberSetObject<Interface>::ObjectId() {
  // The constants of a prize condition are read by several jobs at once.
  std::call_once(idMade_, [this] { id_ = MakeUniqueKey(UniqueKeyKind::Hex); });
  return id_;
}

template <class Interface>
bool NumberSetObject<Interface>::InsertAscending(int number) {
  if (number < 0) return false;
  ascending_.insert(std::ranges::upper_bound(ascending_, number), number);
  return true;
}

template <class Interface>
int NumberSetObject<Interface>::EraseAscending(int number) {
  return static_cast<int>(std::erase(ascending_, number));
}

template class NumberSetObject<IBallSet>;
template class NumberSetObject<IStatisticBallSet>;
template class NumberSetObject<IOrderRepeatableBallSet>;

CMMLEBalls::CMMLEBalls(std::vector<int> numbers) : NumberSetObject(kBallsClass) {
  DropNegative(numbers);
  std::ranges::sort(numbers);
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  ascending_ = std::move(numbers);
}

bool CMMLEBalls::ClearBall() {
  ascending_.clear();
  return true;
}

bool CMMLEBalls::AddBall(int number) { return FindBall(number) == 0 && InsertAscending(number); }

int CMMLEBalls::DelBall(int number) { return EraseAscending(number); }

bool CMMLEStatisticBalls::ClearBall() {
  ascending_.clear();
  ranked_.clear();
  return true;
}

int CMMLEStatisticBalls::DelBall(int number) {
  std::erase_if(ranked_, [number](const CBallStatisticEntry& entry) { return entry.number == number; });
  return EraseAscending(number);
}

bool CMMLEStatisticBalls::ClearBallStatistic() {
  ranked_.clear();
  for (const int number : ascending_) ranked_.push_back({number, 0});
  return true;
}

bool CMMLEStatisticBalls::AddBallStatistic(int number, int statistic) {
  if (FindBall(number) != 0 || !InsertAscending(number)) return false;
  const auto place = std::ranges::upper_bound(ranked_, statistic, {}, &CBallStatisticEntry::statistic);
  ranked_.insert(place, {number, statistic});
  return true;
}

bool CMMLEStatisticBalls::ModBallStatistic(int number, int statistic) {
  return DelBall(number) != 0 && AddBallStatistic(number, statistic);
}

int CMMLEStatisticBalls::GetBallStatistic(int position, int* statistic) {
  return GetBallWithStatisticOrder(FindBallStatisticOrder(GetBall(position), false), false, statistic);
}

int CMMLEStatisticBalls::FindBallStatisticOrder(int number, bool descending) {
  const auto found = std::ranges::find(ranked_, number, &CBallStatisticEntry::number);
  if (found == ranked_.end()) return 0;
  return static_cast<int>(descending ? ranked_.end() - found : found - ranked_.begin() + 1);
}

int CMMLEStatisticBalls::GetBallWithStatisticOrder(int rank, bool descending, int* statistic) {
  if (!HasPosition(ranked_, rank)) return kNoBall;
  const CBallStatisticEntry& entry = ranked_[descending ? ranked_.size() - rank : rank - 1];
  if (statistic) *statistic = entry.statistic;
  return entry.number;
}

CMMLEOrderRepeatableBalls::CMMLEOrderRepeatableBalls(std::vector<int> numbers)
    : NumberSetObject(kOrderRepeatableBallsClass), added_(std::move(numbers)) {
  DropNegative(added_);
  ascending_ = added_;
  std::ranges::sort(ascending_);
}

bool CMMLEOrderRepeatableBalls::ClearBall() {
  ascending_.clear();
  added_.clear();
  return true;
}

int CMMLEOrderRepeatableBalls::DelBall(int number) {
  std::erase(added_, number);
  return EraseAscending(number);
}

bool CMMLEOrderRepeatableBalls::AddRepeatableBall(int number) {
  if (!InsertAscending(number)) return false;
  added_.push_back(number);
  return true;
}

bool CMMLEOrderRepeatableBalls::DelOneBall(int number) {
  const auto first = std::ranges::find(added_, number);
  return first != added_.end() && DelBallAtOrder(static_cast<int>(first - added_.begin()) + 1);
}

bool CMMLEOrderRepeatableBalls::DelBallAtOrder(int order) {
  if (!HasPosition(added_, order)) return false;
  ascending_.erase(std::ranges::lower_bound(ascending_, added_[order - 1]));
  added_.erase(added_.begin() + (order - 1));
  return true;
}

int CMMLEOrderRepeatableBalls::GetBallAtOrder(int order) { return NumberAt(added_, order); }

RefPtr<IBallSet> CMMLEFactoryTable::CreateObject(std::string_view kindName) {
  if (kindName == kBallsKind) return MakeRef<CMMLEBalls>();
  if (kindName == kStatisticBallsKind) return MakeRef<CMMLEStatisticBalls>();
  if (kindName == kOrderRepeatableBallsKind) return MakeRef<CMMLEOrderRepeatableBalls>();
  return nullptr;
}

}  // namespace zorvane
