#pragma once

namespace zorvane {

// How a rule picks the numbers of a ball group. The values are those of the "class" column.
enum class PickClass {
  None = -1,
  Combined = 0,  // 统选: all numbers of the group together.
  Single = 1,    // 单选: each position on its own.
  Grouped = 2,   // 组选: each item stands for a stated count of results.
};

}  // namespace zorvane
