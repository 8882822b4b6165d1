#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/pick/number_list.h"
#include "model/pick/pick_class.h"

namespace zorvane {

struct CChooseBallSet {
  int position = 0;  // From 1; 0 for the one set of a combined pick.
  NumberList balls;
  // How many results the set stands for in a grouped pick that no rule drives.
  int chooseCount = 0;
};

// Scripts and plug-ins say 0 for the pool and anything else for the result.
enum class BallSetKind { Pool = 0, Result = 1 };

// The numbers picked for one ball group. A pool set holds what the picking stages produced (in a search,
// the kept candidate), a result set the numbers finally chosen. Both families are in position order.
struct CChooseGroup {
  std::string code;
  std::vector<CChooseBallSet> poolSets;
  std::vector<CChooseBallSet> resultSets;

  // Null when there is no set of that position.
  CChooseBallSet* FindSet(BallSetKind kind, int position);
  const CChooseBallSet* FindSet(BallSetKind kind, int position) const;
  CChooseBallSet* FindBallSet(int position) { return FindSet(BallSetKind::Pool, position); }
  CChooseBallSet* FindBallSetEx(int position) { return FindSet(BallSetKind::Result, position); }
};

// One pick: the numbers of every ball group for one target period. It belongs to one worker thread.
struct CLotteryChoose {
  std::vector<CChooseGroup> groups;

  // Adds a group with the empty sets that its class calls for. Null when the code is taken or the class is
  // none. The pointer is good until the next group is added.
  CChooseGroup* AddGroup(std::string_view code, PickClass pickClass, int chooseCount);
  // Empties every set.
  void ClearBalls();

  CChooseGroup* FindGroup(std::string_view code) { return ElementWithCode(groups, code); }
  const CChooseGroup* FindGroup(std::string_view code) const { return ElementWithCode(groups, code); }
  CChooseBallSet* FindSet(std::string_view code, int position, BallSetKind kind);
};

}  // namespace zorvane
