#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/pick/number_list.h"

namespace zorvane {

struct CChooseSource;

// Numbers that are given out once each: the free positions of a ball group, or balls to shuffle.
class CPickPool : public CNumberEntrySet {
 public:
  CPickPool() = default;
  // Holds 1 to `count`.
  explicit CPickPool(int count);

  // Both remove the number they answer; none when the pool is empty.
  std::optional<int> TakeSmallest();
  std::optional<int> TakeRandom();

 private:
  int TakeAt(int place);
};

// A pick position that a scheme search has to fill.
struct CCandidateSlot {
  int position = 0;
  const CChooseSource* source = nullptr;  // The scheme's; null when any ball will do.
  int index = 1;                          // Among the positions of that source.
};

struct CSearchNumberSet {
  std::string code;  // The ball group's.
  std::vector<CCandidateSlot> slots;
};

using CSearchNumberSetList = std::vector<CSearchNumberSet>;

}  // namespace zorvane
