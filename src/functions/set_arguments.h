#pragma once

#include <span>
#include <vector>

#include "model/expression/filter_value.h"

// How the built-in functions read a set of any kind. Null, and an object that is no set, count as empty.
namespace zorvane {

// In the set's own order: ascending, by ascending rank for a statistic set, as added for a repeatable one.
std::vector<int> NumbersOf(const FilterValue& set);

// The number at a place that counts from 1, or kNoBall.
int NumberAtPlace(std::span<const int> numbers, int place);
// The same for every number of the set `places`.
std::vector<int> NumbersAtPlaces(std::span<const int> numbers, const FilterValue& places);

}  // namespace zorvane
