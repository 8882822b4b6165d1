#pragma once

#include <string>

namespace zorvane {

// The field that a draw was refused for, and why where it is a ball.
struct DrawFault {
  std::string field;        // The period, unless its date or a ball was at fault.
  bool outOfRange = false;  // A ball that is no number of its group.
  std::string repeatOf;     // Else, for a ball there too often, the first column of its group with it.
};

}  // namespace zorvane
