/*
 * Keeps sets of non-negative numbers for the filter language. SortedBalls holds them as an
 * ascending vector, a mask of the small ones and a count of repeats, and these three have to
 * change together, since look-ups choose between mask and vector by that count. NumberSetObject
 * puts texts, a unique key and the interface look-up around it. Two of the kinds keep a second
 * list beside it, ranked by statistic or in the order of adding, and each change of a set's
 * numbers goes to both lists.
 */
#include "model/expression/number_sets.h"

#include <algorithm>

#include "foundation/unique_key.h"

namespace zorvane {
namespace {

bool HasPosition(const auto& list, int position) { return position >= 1 && position <= std::ssize(list); }

int NumberAt(const std::vector<int>& numbers, int position) {
  return HasPosition(numbers, position) ? numbers[position - 1] : kNoBall;
}

}  // namespace

int SortedBalls::GetAt(int position) const { return NumberAt(numbers_, position); }

int SortedBalls::Find(int number) const {
  if (!Holds(number)) return 0;
  // With no repeats, the numbers below are all small ones when this one is.
  if (repeats_ == 0 && NumberMask::Covers(number)) return mask_.CountBelow(number) + 1;
  // The mask has one bit for a number however often it occurs. In 3, 7, 7, 12 it counts two
  // numbers below 12, which would give position 3; the search gives 4.
  return static_cast<int>(std::ranges::lower_bound(numbers_, number) - numbers_.begin()) + 1;
}

int SortedBalls::CountIn(const SortedBalls& other) const {
  // The last number is the largest, so if the mask covers it, it covers them all. Repeats on this
  // side rule the mask out: 7, 7 against 7 must count 2, not 1. Repeats or large numbers in
  // `other` don't change the result.
  if (repeats_ == 0 && (numbers_.empty() || NumberMask::Covers(numbers_.back()))) {
    return mask_.CountCommon(other.mask_);
  }
  return static_cast<int>(
      std::ranges::count_if(numbers_, [&other](int number) { return other.Holds(number); }));
}

// `numbers` must not refer to this object's own vector, which is overwritten from it. One pass
// finds out whether the mask alone can give the order; a large or repeated number leads to the
// sort instead.
void SortedBalls::Assign(std::span<const int> numbers, bool repeats) {
  mask_.Clear();
  repeats_ = 0;
  bool smallAndDistinct = true;
  bool ascending = true;
  bool anyNegative = false;
  // Lies below each number that is kept, so a leading 0 still counts as ascending.
  int previous = -1;
  for (const int number : numbers) {
    if (number < 0) {
      anyNegative = true;
      continue;
    }
    ascending = ascending && previous < number;
    previous = number;
    smallAndDistinct = smallAndDistinct && NumberMask::Covers(number) && !mask_.Has(number);
    if (smallAndDistinct) mask_.Set(number);
  }
  // Copied in one go, as there is mostly no negative number to leave out.
  numbers_.assign(numbers.begin(), numbers.end());
  // Has to come before WriteAscending, so that the vector has one place for each number in the
  // mask.
  if (anyNegative) std::erase_if(numbers_, [](int number) { return number < 0; });
  if (smallAndDistinct) {
    // Sorts without comparing: 9, -1, 4 has become 9, 4 by now, and the mask writes 4, 9 over it.
    if (!ascending) mask_.WriteAscending(numbers_.data());
    return;
  }
  std::ranges::sort(numbers_);
  if (!repeats) numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
  mask_.Clear();
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    // 5, 2, 5 is sorted to 2, 5, 5 and counts one repeat here; without `repeats` it is already
    // down to 2, 5 and counts none.
    if (i > 0 && numbers_[i] == numbers_[i - 1]) ++repeats_;
    if (NumberMask::Covers(numbers_[i])) mask_.Set(numbers_[i]);
  }
}

void SortedBalls::Clear() {
  numbers_.clear();
  mask_.Clear();
  repeats_ = 0;
}

bool SortedBalls::Insert(int number) {
  if (number < 0) return false;
  // Asked before the insertion, or the new number would count as a repeat of itself.
  if (Holds(number)) ++repeats_;
  numbers_.insert(std::ranges::upper_bound(numbers_, number), number);
  if (NumberMask::Covers(number)) mask_.Set(number);
  return true;
}

int SortedBalls::EraseAll(int number) {
  const int erased = static_cast<int>(std::erase(numbers_, number));
  if (erased == 0) return 0;
  // The first occurrence was never counted as a repeat: of 7, 7, 7 three are erased, but only two
  // repeats go.
  repeats_ -= erased - 1;
  if (NumberMask::Covers(number)) mask_.Reset(number);
  return erased;
}

void SortedBalls::EraseOne(int number) {
  const auto first = std::ranges::lower_bound(numbers_, number);
  // The mask bit may go only with the last occurrence, so this looks for a second one, which would
  // lie right behind the first.
  const bool repeated = first + 1 != numbers_.end() && first[1] == number;
  numbers_.erase(first);
  if (repeated) {
    --repeats_;
  } else if (NumberMask::Covers(number)) {
    mask_.Reset(number);
  }
}

template <class Interface>
QueryResult NumberSetObject<Interface>::QueryInterface(const Guid& iid, void** out) {
  // Lets each kind answer as a plain IBallSet and IFilterObject too, whatever its own interface
  // is. Other ids, and a null `out`, are left to the base.
  if (out &&
      (CEsObject::GetSelf<ISortedBalls>(this, iid, out) || CEsObject::GetSelf<IBallSet>(this, iid, out) ||
       CEsObject::GetSelf<IFilterObject>(this, iid, out))) {
    return QueryResult::Found;
  }
  return EsObject<Interface, ISortedBalls>::QueryInterface(iid, out);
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

// The key is kept once made. A filled id_ also makes IsSpare answer false, so a set whose key was
// given out is not refilled as another one.
template <class Interface>
const std::string& NumberSetObject<Interface>::ObjectId() {
  // The constants of a prize condition are read by several jobs at once.
  std::call_once(idMade_, [this] { id_ = MakeUniqueKey(UniqueKeyKind::Hex); });
  return id_;
}

// The header declares these instances extern and the member bodies are in this file, so a further
// interface needs a line in both places.
template class NumberSetObject<IBallSet>;
template class NumberSetObject<IStatisticBallSet>;
template class NumberSetObject<IOrderRepeatableBallSet>;

CMMLEBalls::CMMLEBalls(std::span<const int> numbers) : NumberSetObject(kBallsClass) { Refill(numbers); }

void CMMLEBalls::Refill(std::span<const int> numbers) {
  ForgetTexts();
  ascending_.Assign(numbers, false);
}

bool CMMLEBalls::ClearBall() {
  ascending_.Clear();
  return true;
}

// Insert would take a number that is already there and count it as a repeat, hence the look-up
// first.
bool CMMLEBalls::AddBall(int number) { return FindBall(number) == 0 && ascending_.Insert(number); }

int CMMLEBalls::DelBall(int number) { return ascending_.EraseAll(number); }

bool CMMLEStatisticBalls::ClearBall() {
  ascending_.Clear();
  ranked_.clear();
  return true;
}

int CMMLEStatisticBalls::DelBall(int number) {
  std::erase_if(ranked_, [number](const CBallStatisticEntry& entry) { return entry.number == number; });
  return ascending_.EraseAll(number);
}

bool CMMLEStatisticBalls::ClearBallStatistic() {
  ranked_.clear();
  // Rebuilds the ranking in ascending order of the numbers, all with statistic 0, so earlier ties
  // and ranks are forgotten.
  for (const int number : ascending_.Numbers()) ranked_.push_back({number, 0});
  return true;
}

bool CMMLEStatisticBalls::AddBallStatistic(int number, int statistic) {
  // Both refusals, of a known and of a negative number, come before ranked_ is touched, so the two
  // lists stay in step.
  if (FindBall(number) != 0 || !ascending_.Insert(number)) return false;
  // Ranks ascend by statistic, and among equals the newest goes last: a 3 added to 1, 3, 5 lands
  // just before the 5.
  const auto place = std::ranges::upper_bound(ranked_, statistic, {}, &CBallStatisticEntry::statistic);
  ranked_.insert(place, {number, statistic});
  return true;
}

bool CMMLEStatisticBalls::ModBallStatistic(int number, int statistic) {
  // Taking the number out and adding it again moves it to its new rank. A number that is not in
  // the set is not added.
  return DelBall(number) != 0 && AddBallStatistic(number, statistic);
}

int CMMLEStatisticBalls::GetBallStatistic(int position, int* statistic) {
  // Goes from position to number to rank. With numbers 4, 9 and statistics 7, 5, position 1 is
  // number 4, which has rank 2 and statistic 7.
  return GetBallWithStatisticOrder(FindBallStatisticOrder(GetBall(position), false), false, statistic);
}

int CMMLEStatisticBalls::FindBallStatisticOrder(int number, bool descending) {
  const auto found = std::ranges::find(ranked_, number, &CBallStatisticEntry::number);
  if (found == ranked_.end()) return 0;
  // Of three entries, the first has rank 1 ascending and 3 descending.
  return static_cast<int>(descending ? ranked_.end() - found : found - ranked_.begin() + 1);
}

// The reverse of FindBallStatisticOrder. A rank outside the list leaves `statistic` untouched.
int CMMLEStatisticBalls::GetBallWithStatisticOrder(int rank, bool descending, int* statistic) {
  if (!HasPosition(ranked_, rank)) return kNoBall;
  const CBallStatisticEntry& entry = ranked_[descending ? ranked_.size() - rank : rank - 1];
  if (statistic) *statistic = entry.statistic;
  return entry.number;
}

CMMLEOrderRepeatableBalls::CMMLEOrderRepeatableBalls(std::span<const int> numbers)
    : NumberSetObject(kOrderRepeatableBallsClass) {
  Refill(numbers);
}

// The early return relies on ascending_ and added_ holding the same numbers, so a method that
// changes one must change the other.
void CMMLEOrderRepeatableBalls::Refill(std::span<const int> numbers) {
  ForgetTexts();
  // The ascending numbers follow from those added, and the filters of one candidate mostly ask for the same
  // numbers again. A negative number is never added, so a list with one is never equal.
  if (std::ranges::equal(numbers, added_)) return;
  added_.assign(numbers.begin(), numbers.end());
  std::erase_if(added_, [](int number) { return number < 0; });
  ascending_.Assign(added_, true);
}

bool CMMLEOrderRepeatableBalls::ClearBall() {
  ascending_.Clear();
  added_.clear();
  return true;
}

int CMMLEOrderRepeatableBalls::DelBall(int number) {
  std::erase(added_, number);
  return ascending_.EraseAll(number);
}

bool CMMLEOrderRepeatableBalls::AddRepeatableBall(int number) {
  // Goes first, as it refuses negative numbers, which must not reach added_.
  if (!ascending_.Insert(number)) return false;
  added_.push_back(number);
  return true;
}

bool CMMLEOrderRepeatableBalls::DelOneBall(int number) {
  const auto first = std::ranges::find(added_, number);
  // Takes the occurrence added earliest: 7, 2, 7 becomes 2, 7.
  return first != added_.end() && DelBallAtOrder(static_cast<int>(first - added_.begin()) + 1);
}

bool CMMLEOrderRepeatableBalls::DelBallAtOrder(int order) {
  if (!HasPosition(added_, order)) return false;
  // Reads the number from added_, so it must run before the erase below. As both lists hold the
  // same numbers, EraseOne is sure to find it.
  ascending_.EraseOne(added_[order - 1]);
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
