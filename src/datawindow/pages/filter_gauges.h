#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ui/canvas.h"

// How a pick fared with the filters of its rule or scheme, as three bars.
namespace zorvane {

struct FilterGauge {
  // Without a range any value will do.
  bool HasRange() const { return total >= 1 && high >= low; }
  bool IsMet() const { return !HasRange() || (reached >= low && reached <= high); }

  int total = 0;
  int low = 0;
  int high = 0;
  int reached = 0;
};

struct FilterStatus {
  bool ok = false;      // The pick met every requirement.
  bool noFail = false;  // No item without tolerance failed.
  int strictScore = 0;  // Of the items without tolerance.
  // The score passed, the number of tolerant items that failed, and their score.
  std::array<FilterGauge, 3> gauges;
};

// Reads the "tail" of a picked row, with every value brought within its total. None for any other text.
std::optional<FilterStatus> ReadFilterStatus(std::string_view text);

// False, with nothing drawn, when `area` is too narrow. A low one is overrun at the top; nothing is clipped.
bool DrawFilterGauges(ui::Canvas& canvas, const ui::Rect& area, const FilterStatus& status,
                      const ui::Font& font);

}  // namespace zorvane
