#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/pick/number_list.h"

// Result requirements: how many numbers of a pick must fall into each region. Rules and schemes share them.
namespace zorvane {

struct CRegionRequirement {
  std::string code;  // Empty, like the name, for a region that is given as a list of numbers.
  std::string name;
  std::vector<int> balls;  // Distinct, in the order given.
  int requiredCount = 0;
  int remainingCount = 0;  // Working counter of a pick run.

  friend bool operator==(const CRegionRequirement&, const CRegionRequirement&) = default;
};

struct CRegionSetRequirement {
  std::string code;  // Empty, like the name, for regions that belong to no region set.
  std::string name;
  std::vector<CRegionRequirement> regions;

  // False when a region of that code is there. Regions without a code never clash.
  bool AddRegion(CRegionRequirement region);
  CRegionRequirement* FindRegion(std::string_view regionCode);

  friend bool operator==(const CRegionSetRequirement&, const CRegionSetRequirement&) = default;
};

struct CGroupRequirement {
  std::string code;  // The ball group's.
  std::string groupName;
  std::vector<CRegionSetRequirement> regionSets;

  // Null when a set of that code is there. Sets without a code never clash.
  CRegionSetRequirement* AddRegionSet(CRegionSetRequirement regionSet);
  CRegionSetRequirement* FindRegionSet(std::string_view setCode);

  // Sets each region's remaining count to its required count less the picked numbers that lie in it.
  void CountRemaining(std::span<const int> picked);
  // The numbers that would help: those of the first region set's regions with something remaining,
  // narrowed by each later set's unless that would leave none.
  void CollectOpenNumbers(CNumberEntrySet& open) const;

  friend bool operator==(const CGroupRequirement&, const CGroupRequirement&) = default;
};

}  // namespace zorvane
