/*
 * Adds balls to regions and groups while keeping each number list sorted and free of duplicates.
 * The binary search and the direct index lookup in the header depend on that order.
 */
#include "model/lottery/ball_model.h"

#include <fmt/format.h>

namespace zorvane {

bool CBallRegion::AddBall(int number) {
  if (number < 0 || HasBall(number)) return false;
  numbers_.insert(std::lower_bound(numbers_.begin(), numbers_.end(), number), number);
  return true;
}

std::string BallColumnName(std::string_view groupCode, int position) {
  return fmt::format("{}{:02}", groupCode, position);
}

void CBallGroup::SetOrder(int order, int orderEx) {
  order_ = order;
  orderEx_ = orderEx;
}

CBall* CBallGroup::AddBall(std::unique_ptr<CBall> ball) {
  // The set must accept the ball before its number is recorded. A refused ball would otherwise
  // shift numbers_ against balls_, and PositionOfBall would point at the wrong ball.
  CBall* added = ball && ball->GetNumber() >= 0 ? balls_.Add(std::move(ball)) : nullptr;
  if (!added) return nullptr;
  const int number = added->GetNumber();
  numbers_.insert(std::lower_bound(numbers_.begin(), numbers_.end(), number), number);
  return added;
}

}  // namespace zorvane
