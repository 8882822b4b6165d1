/*
 * Flattens any set a function is given into a plain vector of numbers and looks places up in such
 * vectors.
 */
#include "functions/set_arguments.h"

namespace zorvane {

std::vector<int> NumbersOf(const FilterValue& set) {
  const auto balls = Query<IBallSet>(set.Object());
  if (!balls) return {};
  const auto repeatable = Query<IOrderRepeatableBallSet>(balls.get());
  const auto ranked = Query<IStatisticBallSet>(balls.get());
  const int count = balls->GetBallCount();
  std::vector<int> numbers;
  numbers.reserve(count);
  // The repeatable interface is asked first, so it decides the order when a set offers both.
  for (int place = 1; place <= count; ++place) {
    numbers.push_back(repeatable ? repeatable->GetBallAtOrder(place)
                      : ranked   ? ranked->GetBallWithStatisticOrder(place, false, nullptr)
                                 : balls->GetBall(place));
  }
  return numbers;
}

int NumberAtPlace(std::span<const int> numbers, int place) {
  return place >= 1 && place <= std::ssize(numbers) ? numbers[place - 1] : kNoBall;
}

std::vector<int> NumbersAtPlaces(std::span<const int> numbers, const FilterValue& places) {
  std::vector<int> found = NumbersOf(places);
  // Each place is overwritten by its number, so the count stays the same: places 1 and 9 on {3, 8,
  // 20} give {3, kNoBall}.
  for (int& place : found) place = NumberAtPlace(numbers, place);
  return found;
}

}  // namespace zorvane
