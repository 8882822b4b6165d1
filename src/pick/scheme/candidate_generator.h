#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/pick/lottery_choose.h"
#include "model/rule/scheme.h"

namespace zorvane {

class CBallGroup;
class CFunctionHost;

// Writes a scheme's candidates into the result sets of the host's pick: one number for each position, from
// the position's source, within the repeat limits, and towards the result requirements that are still open.
class CandidateGenerator {
 public:
  // Both must outlive the generator. The scheme was loaded, and the host's pick is prepared for it.
  CandidateGenerator(CScheme& scheme, CFunctionHost& host);

  // The first candidate fills every position. A later one changes the pick as it stands, the more the greater
  // `distance` (0 to 1) is. False when some position can take no number.
  bool GenerateSchemeCandidate(double distance, bool first);

 private:
  struct CCandidateSlot {
    int position;
    const CChooseSource* source = nullptr;
    int index = 1;  // Among the positions that the source serves.

    bool IsFixed() const { return source && source->kind == SourceKind::Fixed; }
  };

  // How often each ball may still be used, by its place in the group, and, in a group of small balls in
  // ascending order, which balls may still be used.
  struct Uses {
    std::vector<int> counts;
    NumberMask open;
  };

  struct Group {
    const CBallGroup& balls;
    CChooseGroup& pick;
    CGroupRequirement* requirement;
    // How often each ball may be used, by its place: by the scheme and by the group's own rule; the first
    // summed.
    std::vector<int> schemeLimits{};
    std::int64_t schemeLimitTotal = 0;
    std::vector<int> groupLimits{};
    // Whether the group's balls are small and ascending, so that Uses::open stands for them; then the balls
    // and those that the scheme lets be used at all.
    bool masked = true;
    NumberMask allBalls{};
    NumberMask limitedBalls{};
    std::vector<CCandidateSlot> slots{};  // The fixed ones first.

    std::vector<CCandidateSlot> open{};  // What this candidate has to fill.
    Uses groupUses{};
    Uses schemeUses{};

    NumberList& NumbersAt(int position) const { return pick.resultSets[position - 1].balls; }
  };

  void AddGroup(const CBallGroup& balls, CScheme& scheme);
  static void OpenSomeSlots(Group& group, double fraction);
  void CountUses(Group& group);
  static void Use(Group& group, Uses& uses, int place);
  void Use(Group& group, int number);
  bool Fill(Group& group, const CCandidateSlot& slot);
  void FindNeededNumbers(const Group& group);
  const CChooseSource* FilteredSource(const Group& group, const CCandidateSlot& slot);

  std::optional<int> Take(const Group& group, const CCandidateSlot& slot, const CChooseSource* source);
  std::optional<int> TakeFixed(const Group& group, const CCandidateSlot& slot, const CChooseSource& source);
  std::optional<int> TakeByWeight(const Group& group, const CCandidateSlot& slot,
                                  const CChooseSource& source);
  std::optional<int> TakeAny(const Group& group, const Uses& uses);
  const Uses& UsesInForce(const Group& group) const {
    return schemeUsesLeft_ > 0 ? group.schemeUses : group.groupUses;
  }
  bool IsAllowed(const Group& group, const Uses& uses, int number) const;
  bool IsNeeded(int number) const { return needed_.IsEmpty() || needed_.Contains(number); }

  CFunctionHost& host_;
  std::vector<Group> groups_;
  // Of all groups together. Once none is left, only the groups' own repeat rules count.
  std::int64_t schemeUsesLeft_ = 0;

  // Of the slot being filled; members so that their storage is used again.
  CNumberEntrySet needed_;
  CChooseSource filtered_;
  std::vector<int> numbers_;
  std::vector<std::int64_t> weightEnds_;
};

}  // namespace zorvane
