/*
 * Builds candidates for a scheme directly in the host's pick. Construction turns the scheme's
 * sources into slots, one for each position, and works out how often a ball may be used. A
 * candidate then clears the slots that it will change, counts the uses of the numbers that stay,
 * and fills the open slots one after another. Filling combines three limits: the numbers that a
 * requirement still needs, the scheme's repeat limits and the group's own rule. The counts and the
 * scratch members change with each slot filled, so the order of these steps matters.
 */
#include "pick/scheme/candidate_generator.h"

#include <cmath>

#include "expression/filter/evaluator.h"
#include "expression/filter/result_cache.h"
#include "foundation/random.h"
#include "platform/guid.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"

namespace zorvane {
namespace {

// Mostly the distance itself; the nearer that is to either end, the more often any fraction at all.
double ChangeFraction(double distance) {
  // The first draw is compared with 0.4 for a distance of 0.9, but with 0 for one of 0.5, which
  // therefore stays as it is.
  constexpr double kMiddle = 0.5;
  return RandomFraction() < std::abs(distance - kMiddle) ? RandomFraction() : distance;
}

std::optional<int> AnyOf(const std::vector<int>& numbers) {
  if (numbers.empty()) return std::nullopt;
  return AnyNumberOf(numbers);
}

// A sum of weights can exceed what GuidRandom takes.
std::int64_t RandomBelow(std::int64_t bound) {
  // The first draw is widened to 64 bits so that the shift by 32 is valid. The bound must be above
  // zero, as it is the divisor; TakeByWeight returns earlier when its total is 0.
  const std::uint64_t high = RandomBits();
  return static_cast<std::int64_t>((high << 32 | RandomBits()) % static_cast<std::uint64_t>(bound));
}

}  // namespace

CandidateGenerator::CandidateGenerator(CScheme& scheme, CFunctionHost& host) : host_(host) {
  for (const auto& balls : host.Owner().Lottery().balls.Groups()) AddGroup(*balls, scheme);
}

// Loading has given every source its positions, and no position to two.
void CandidateGenerator::AddGroup(const CBallGroup& balls, CScheme& scheme) {
  const CNumberSourceSettings& settings = *scheme.FindSourceSettings(balls.GetCode());
  // The group keeps a reference into the host's pick, so ResetPick has to run before the generator
  // is made and not again while it is in use. The requirement may be null.
  Group group{balls, *host_.PickResult()->FindGroup(balls.GetCode()),
              scheme.FindRequirement(balls.GetCode())};
  int previous = -1;
  for (const int number : balls.Numbers()) {
    const int limit = settings.UseLimit(number, balls.GetRepeat());
    group.schemeLimits.push_back(limit);
    group.schemeLimitTotal += limit;
    // One ball that the mask cannot hold or that breaks the order turns masks off for good: 1, 2,
    // 5 keeps them, 1, 5, 2 does not. The masks filled so far are then left unread.
    group.masked = group.masked && NumberMask::Covers(number) && number > previous;
    previous = number;
    if (!group.masked) continue;
    group.allBalls.Set(number);
    if (limit > 0) group.limitedBalls.Set(number);
  }

  group.groupLimits.assign(group.schemeLimits.size(), std::max(balls.GetRepeat(), 1));

  // A source with a count of 2 and the positions 2 and 5 gives two slots, with index 1 at position
  // 2 and index 2 at position 5.
  for (const CChooseSource& source : settings.sources) {
    for (int index = 1; index <= source.count; ++index)
      group.slots.push_back({source.positions.NumberAt(index), &source, index});
  }
  // Positions that no source serves get a slot without one, which TakeAny fills.
  for (int position = 1; position <= balls.GetChooseBallCount(); ++position) {
    if (std::ranges::count(group.slots, position, &CCandidateSlot::position) == 0)
      group.slots.push_back({position});
  }
  // Fixed slots go first so that their numbers are taken before other slots can use up the repeat
  // limits.
  std::stable_partition(group.slots.begin(), group.slots.end(), std::mem_fn(&CCandidateSlot::IsFixed));
  groups_.push_back(std::move(group));
}

// Clearing and counting finish for all groups before the first slot is filled, because the
// scheme's remaining uses are one sum over the groups. A false result leaves the pick partly
// filled.
bool CandidateGenerator::GenerateSchemeCandidate(double distance, bool first) {
  const double fraction = ChangeFraction(distance);
  schemeUsesLeft_ = 0;
  for (Group& group : groups_) {
    group.open = group.slots;
    if (!first) OpenSomeSlots(group, fraction);
    for (const CCandidateSlot& slot : group.open) group.NumbersAt(slot.position).Clear();
    CountUses(group);
  }
  for (Group& group : groups_) {
    for (const CCandidateSlot& slot : group.open) {
      if (!Fill(group, slot)) return false;
    }
  }
  return true;
}

// Never a fixed slot, at least one of the others, and not all of several.
void CandidateGenerator::OpenSomeSlots(Group& group, double fraction) {
  std::erase_if(group.open, std::mem_fn(&CCandidateSlot::IsFixed));
  const int changeable = static_cast<int>(group.open.size());
  // With 6 changeable slots, a fraction of 0.5 opens 3 and a fraction of 1 opens 5. A single one
  // is always opened, and with none the list stays empty.
  const int wanted = std::max(std::min(static_cast<int>(fraction * changeable), changeable - 1), 1);
  while (std::ssize(group.open) > wanted)
    group.open.erase(group.open.begin() + GuidRandom(group.open.size() - 1));
}

void CandidateGenerator::CountUses(Group& group) {
  group.groupUses.counts = group.groupLimits;
  group.groupUses.open = group.allBalls;
  group.schemeUses.counts = group.schemeLimits;
  group.schemeUses.open = group.limitedBalls;
  schemeUsesLeft_ += group.schemeLimitTotal;
  // Only the numbers that the candidate keeps are charged; a set just cleared holds no ball of the
  // group, and Use passes over it.
  for (const CChooseBallSet& set : group.pick.resultSets) Use(group, set.balls.NumberAt(1));
}

void CandidateGenerator::Use(Group& group, Uses& uses, int place) {
  int& count = uses.counts[place - 1];
  // A count can fall below zero, as when a needed number is taken beyond the scheme's limit, so
  // readers test for more than zero.
  if (--count <= 0 && group.masked) uses.open.Reset(group.balls.Numbers()[place - 1]);
}

void CandidateGenerator::Use(Group& group, int number) {
  const int place = group.balls.PositionOfBall(number);
  if (place == 0) return;
  Use(group, group.groupUses, place);
  // Tested before the count is lowered, since a ball beyond its scheme limit was not part of the
  // remaining sum.
  if (group.schemeUses.counts[place - 1] > 0) --schemeUsesLeft_;
  Use(group, group.schemeUses, place);
}

// A requirement outranks the source and the scheme's repeat limits, and gives way only to the group's own
// rule.
bool CandidateGenerator::Fill(Group& group, const CCandidateSlot& slot) {
  FindNeededNumbers(group);
  const CChooseSource* source = FilteredSource(group, slot);
  std::optional<int> number = Take(group, slot, source);
  // The second try ignores the source and the scheme's limits but still wants a needed number. The
  // third drops the need and goes back to the source as already filtered, so the filters run once
  // for a slot.
  if (!number && !needed_.IsEmpty()) number = TakeAny(group, group.groupUses);
  if (!number && !needed_.IsEmpty()) {
    needed_.Clear();
    number = Take(group, slot, source);
  }
  if (!number) return false;
  group.NumbersAt(slot.position).Assign({&*number, 1});
  Use(group, *number);
  return true;
}

void CandidateGenerator::FindNeededNumbers(const Group& group) {
  needed_.Clear();
  // Without a requirement the needed set stays empty, which IsNeeded reads as no restriction.
  if (!group.requirement) return;
  numbers_.clear();
  for (const CChooseBallSet& set : group.pick.resultSets) {
    if (!set.balls.IsEmpty()) numbers_.push_back(set.balls.NumberAt(1));
  }
  group.requirement->CountRemaining(numbers_);
  group.requirement->CollectOpenNumbers(needed_);
}

// The filters work on a copy, and one that fails leaves it as far as it got.
const CChooseSource* CandidateGenerator::FilteredSource(const Group& group, const CCandidateSlot& slot) {
  host_.environment.activeBallGroup = group.balls.GetCode();
  host_.environment.activeTargetOrder = slot.position;
  host_.environment.activeSourceOrder = slot.index;
  const CChooseSource* source = slot.source;
  if (!source || source->sourceFilters.empty()) return source;

  // Starting from the scheme's source again undoes what filters did for an earlier slot. The
  // result lives in a member and holds only until the next filtered slot.
  filtered_ = {
      .kind = source->kind, .count = source->count, .positions = source->positions, .balls = source->balls};
  host_.schemeSource = &filtered_;
  for (const CExpressionNode& call : source->sourceFilters) {
    if (host_.cache) host_.cache->InvalidateFirstKind();
    EvaluateFunctionCall(call, host_);
  }
  host_.schemeSource = nullptr;
  return &filtered_;
}

std::optional<int> CandidateGenerator::Take(const Group& group, const CCandidateSlot& slot,
                                            const CChooseSource* source) {
  std::optional<int> number;
  if (source) number = slot.IsFixed() ? TakeFixed(group, slot, *source) : TakeByWeight(group, slot, *source);
  return number ? number : TakeAny(group, UsesInForce(group));
}

// The slot's own number, or else one of those that the source lists beyond its count.
std::optional<int> CandidateGenerator::TakeFixed(const Group& group, const CCandidateSlot& slot,
                                                 const CChooseSource& source) {
  const auto allowedAt = [&](int place) {
    return IsAllowed(group, UsesInForce(group), source.balls.NumberAt(place));
  };
  if (allowedAt(slot.index)) return source.balls.NumberAt(slot.index);
  numbers_.clear();
  // Places count from 1: with a count of 2 and five balls listed, places 3 to 5 are the spares.
  for (int place = source.count + 1; place <= source.balls.GetCount(); ++place) {
    if (allowedAt(place)) numbers_.push_back(source.balls.NumberAt(place));
  }
  return AnyOf(numbers_);
}

std::optional<int> CandidateGenerator::TakeByWeight(const Group& group, const CCandidateSlot& slot,
                                                    const CChooseSource& source) {
  const auto weightOf = [&](const CSourceBall& ball) {
    std::int64_t weight = ball.p0;
    if (!ball.a && !ball.s) return weight;
    // Siblings are the source's other positions. With p0 10, p1 3 and only a set, two siblings
    // holding other numbers give 16; with only s set, one sibling holding this number gives 7.
    // Positions still empty change nothing.
    for (const int position : source.positions) {
      const int sibling = position == slot.position ? kNoNumber : group.NumbersAt(position).NumberAt(1);
      if (ball.a && sibling >= 0 && sibling != ball.number) weight += ball.p1;
      if (ball.s && sibling == ball.number) weight -= ball.p1;
    }
    return weight;
  };

  numbers_.clear();
  weightEnds_.clear();
  std::int64_t total = 0;
  for (const CSourceBall& ball : source.balls) {
    const std::int64_t weight = IsAllowed(group, UsesInForce(group), ball.number) ? weightOf(ball) : 0;
    if (weight <= 0) continue;
    numbers_.push_back(ball.number);
    weightEnds_.push_back(total += weight);
  }
  if (total == 0) return std::nullopt;
  // Finds the first end above the draw. Weights 3 and 2 give the ends 3 and 5, so draws 0 to 2
  // take the first number and 3 to 4 the second.
  return numbers_[std::ranges::upper_bound(weightEnds_, RandomBelow(total)) - weightEnds_.begin()];
}

// The balls go by place, so none needs looking up; small ones in order go by mask, the n-th set bit being
// the n-th of the list that the loop would make.
std::optional<int> CandidateGenerator::TakeAny(const Group& group, const Uses& uses) {
  if (group.masked) {
    NumberMask choice = uses.open;
    if (!needed_.IsEmpty()) choice.KeepCommon(needed_.Mask());
    const int count = choice.Count();
    if (count == 0) return std::nullopt;
    return choice.NumberAt(static_cast<int>(GuidRandom(static_cast<std::uint32_t>(count - 1))));
  }
  numbers_.clear();
  const std::vector<int>& balls = group.balls.Numbers();
  for (std::size_t place = 0; place < balls.size(); ++place) {
    if (uses.counts[place] > 0 && IsNeeded(balls[place])) numbers_.push_back(balls[place]);
  }
  return AnyOf(numbers_);
}

bool CandidateGenerator::IsAllowed(const Group& group, const Uses& uses, int number) const {
  const int place = group.balls.PositionOfBall(number);
  // Place 0 means that the ball is not in the group, and has to be ruled out before the counts are
  // indexed.
  return place > 0 && uses.counts[place - 1] > 0 && IsNeeded(number);
}

}  // namespace zorvane
