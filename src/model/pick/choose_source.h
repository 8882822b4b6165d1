#pragma once

#include <string>
#include <vector>

#include "model/expression/expression.h"
#include "model/pick/number_list.h"

namespace zorvane {

// A candidate number of a scheme's number source. The attributes have the names that scripts know.
struct CSourceBall {
  int number = 0;
  int p0 = 0;  // The weight in the draw; a ball without a positive weight is not drawn.
  int a = 0;   // Set: the weight rises by p1 for each other position of the source that has another number.
  int s = 0;   // Set: it falls by p1 for each that has this number.
  int p1 = 0;

  friend bool operator==(const CSourceBall&, const CSourceBall&) = default;
};

enum class SourceKind {
  None = 0,
  Fixed = 1,     // "D": the numbers are taken in list order.
  Weighted = 2,  // "T": they are drawn by weight. Whatever is not fixed is treated so.
};

// Where a scheme gets the numbers for some positions of a ball group. A copy is independent of the
// original; the search lets the source filters loose on copies only.
struct CChooseSource {
  SourceKind kind = SourceKind::None;
  int count = 0;  // How many positions the source fills.
  // Distinct, from 1. When empty, the source fills those that follow the earlier sources'.
  NumberList positions;
  NumberedList<CSourceBall> balls;
  std::vector<CExpressionNode> sourceFilters;  // Call tokens.
  std::string displayText;                     // What the scheme editor lists.
  // The rest of the column from a source filter on that could not be read, as when its function is gone.
  // Only the editor's scheme has any, and the writer gives it back.
  std::string unreadCode;
};

// The most times that a number may be used in one pick of its group.
struct RepeatLimit {
  int number = 0;
  int limit = 0;

  friend bool operator==(const RepeatLimit&, const RepeatLimit&) = default;
};

// The number sources of one ball group of a scheme.
struct CNumberSourceSettings {
  std::string code;  // The ball group's.
  std::string groupName;
  NumberedList<RepeatLimit> repeatLimits;
  std::vector<CChooseSource> sources;

  // False when the number has a limit already.
  bool AddRepeatLimit(int number, int limit);
  const RepeatLimit* FindRepeatLimit(int number) const;
  // How often a pick may use the number in a group with that "repeat" value.
  int UseLimit(int number, int groupRepeat) const;
};

}  // namespace zorvane
