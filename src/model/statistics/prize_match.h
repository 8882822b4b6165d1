#pragma once

#include <string>
#include <vector>

#include "model/pick/number_list.h"

namespace zorvane {

struct CPositionNumber {
  int position = 0;  // From 1.
  int number = 0;
};

// One ball group while a pick is compared with a draw.
struct CPrizeMatchGroup {
  std::string code;
  NumberedList<CPositionNumber> picked;
  NumberedList<CPositionNumber> drawn;
  // The picked and the drawn numbers at the positions that the range under test names.
  NumberedList<CPositionNumber> from;
  NumberedList<CPositionNumber> to;
};

using CPrizeMatchList = std::vector<CPrizeMatchGroup>;

}  // namespace zorvane
