/*
 * Holds required counts per region and works out which numbers still help a pick. CountRemaining
 * has to run before CollectOpenNumbers, since the counters start at 0 and a region at 0 is passed
 * over.
 */
#include "model/rule/requirement.h"

namespace zorvane {

bool CRegionSetRequirement::AddRegion(CRegionRequirement region) {
  if (FindRegion(region.code)) return false;
  regions.push_back(std::move(region));
  return true;
}

CRegionRequirement* CRegionSetRequirement::FindRegion(std::string_view regionCode) {
  return regionCode.empty() ? nullptr : ElementWithCode(regions, regionCode);
}

CRegionSetRequirement* CGroupRequirement::AddRegionSet(CRegionSetRequirement regionSet) {
  return FindRegionSet(regionSet.code) ? nullptr : &regionSets.emplace_back(std::move(regionSet));
}

CRegionSetRequirement* CGroupRequirement::FindRegionSet(std::string_view setCode) {
  return setCode.empty() ? nullptr : ElementWithCode(regionSets, setCode);
}

void CGroupRequirement::CountRemaining(std::span<const int> picked) {
  for (CRegionSetRequirement& regionSet : regionSets) {
    for (CRegionRequirement& region : regionSet.regions) {
      region.remainingCount = region.requiredCount;
      // Takes off 1 for each hit, so a surplus goes below zero: 2 required and 3 picked leave -1.
      for (const int number : picked) region.remainingCount -= HoldsNumber(region.balls, number);
    }
  }
}

void CGroupRequirement::CollectOpenNumbers(CNumberEntrySet& open) const {
  open.Clear();
  for (const CRegionSetRequirement& regionSet : regionSets) {
    CNumberEntrySet narrowed;
    for (const CRegionRequirement& region : regionSet.regions) {
      if (region.remainingCount < 1) continue;
      for (const int number : region.balls) {
        // `open` stays as it was while one set is read, so regions of the same set add up instead
        // of narrowing each other.
        if (open.IsEmpty() || open.Contains(number)) narrowed.Add(number);
      }
    }
    // From {1,2,3}, a set offering {3,4} leaves {3}; a following {8,9} shares nothing and changes
    // nothing.
    if (!narrowed.IsEmpty()) open = std::move(narrowed);
  }
}

}  // namespace zorvane
