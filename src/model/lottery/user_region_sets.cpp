/*
 * Checks the codes and names of the user's region sets and carries the sets between a ball group
 * and plain values. Edits go through the values: the sets are read out, changed as a list, and
 * written back by deleting the old ones and appending the new, which creates new objects even for
 * unchanged sets.
 */
#include "model/lottery/user_region_sets.h"

#include <algorithm>

#include "model/texts/text_ids.h"
#include "platform/text.h"

namespace zorvane {
namespace {

template <class Item, class Value>
std::unique_ptr<Item> MakeItem(int id, const Value& value) {
  auto item = std::make_unique<Item>(id, value.label.code);
  item->SetName(value.label.name);
  item->SetBackgroundColour(value.background);
  return item;
}

}  // namespace

// The characters are checked before the first one is singled out, so "9-a" reports the bad
// character and "9a" the leading digit.
int RegionCodeFault(std::string_view code) {
  if (code.empty()) return texts::kEmptyCode;
  if (!std::ranges::all_of(code, [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); })) {
    return texts::kBadCodeCharacter;
  }
  return IsAsciiDigit(code.front()) ? texts::kCodeStartsWithDigit : 0;
}

int RegionNameFault(std::string_view name) {
  if (name.empty()) return texts::kEmptyName;
  // The byte is unsigned because a signed char would make the bytes of non-ASCII letters negative,
  // and so count them as blanks.
  return std::ranges::any_of(name, [](unsigned char byte) { return byte <= ' '; }) ? texts::kBlankInName : 0;
}

std::vector<UserRegionSet> UserSetsOf(const CBallGroup& group) {
  std::vector<UserRegionSet> sets;
  for (const auto& set : group.RegionSets()) {
    if (!set->IsUserDefined()) continue;
    sets.push_back({{set->GetCode(), set->GetName()}, {}, set->GetBackgroundColour()});
    for (const auto& region : set->Regions()) {
      sets.back().regions.push_back(
          {{region->GetCode(), region->GetName()}, region->Numbers(), region->GetBackgroundColour()});
    }
  }
  return sets;
}

CBallRegions* AppendUserSet(CBallGroup& group, const UserRegionSet& set) {
  auto item = MakeItem<CBallRegions>(group.RegionSets().GetLastId() + 1, set);
  item->SetUserDefined(true);
  for (const UserRegion& value : set.regions) {
    auto region = MakeItem<CBallRegion>(item->Regions().GetLastId() + 1, value);
    for (const int number : value.numbers) {
      // Numbers that the group has no ball for are skipped, which can leave a region empty.
      if (group.FindBallByNumber(number)) region->AddBall(number);
    }
    item->AddRegion(std::move(region));
  }
  return group.AddRegionSet(std::move(item));
}

void ReplaceUserSets(CBallGroup& group, const std::vector<UserRegionSet>& sets) {
  // Runs from the last position down, so a deletion does not shift the positions still to be
  // visited.
  for (int position = group.GetRegionSetCount(); position >= 1; --position) {
    if (const auto* set = group.GetRegionSetAt(position); set->IsUserDefined()) group.DeleteRegionSet(set);
  }
  // The result is ignored: a set whose code is taken is left out and the rest still go in.
  for (const UserRegionSet& set : sets) AppendUserSet(group, set);
}

void PruneUserSets(CLotteryBall& balls) {
  for (const auto& group : balls.Groups()) {
    std::vector<UserRegionSet> sets = UserSetsOf(*group);
    for (UserRegionSet& set : sets) {
      // Regions go before sets, since a set that held only empty regions becomes empty itself
      // here.
      std::erase_if(set.regions, [](const UserRegion& region) { return region.numbers.empty(); });
    }
    std::erase_if(sets, [](const UserRegionSet& set) { return set.regions.empty(); });
    ReplaceUserSets(*group, sets);
  }
}

}  // namespace zorvane
