#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/lottery/ball_model.h"

// The user's own region sets as plain values, which can be renamed and reordered, and the rules they keep.
namespace zorvane {

inline constexpr std::size_t kMaxRegionCodeBytes = 64;
inline constexpr std::size_t kMaxRegionNameBytes = 80;

// The id of the text that says what is wrong with the code or name of a set or region; 0 when nothing is.
// Neither looks at the length.
int RegionCodeFault(std::string_view code);
int RegionNameFault(std::string_view name);

struct RegionLabel {
  std::string code{};
  std::string name{};
};

struct UserRegion {
  RegionLabel label;
  std::vector<int> numbers{};
  std::uint32_t background = kDefaultBackground;
};

struct UserRegionSet {
  RegionLabel label;
  std::vector<UserRegion> regions{};
  std::uint32_t background = kDefaultBackground;
};

// In the group's order, in which they follow all the built-in sets.
std::vector<UserRegionSet> UserSetsOf(const CBallGroup& group);
// Appends the set, less the numbers that the group lacks and the regions that repeat a code. Null when the
// set's code is taken.
CBallRegions* AppendUserSet(CBallGroup& group, const UserRegionSet& set);
// The group's earlier user sets are deleted, so pointers to them and their regions end here.
void ReplaceUserSets(CBallGroup& group, const std::vector<UserRegionSet>& sets);
// Drops the user's regions without numbers, and then the user's sets without regions.
void PruneUserSets(CLotteryBall& balls);

}  // namespace zorvane
