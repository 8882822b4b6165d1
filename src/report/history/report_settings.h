#pragma once

#include <string>

#include "model/statistics/draw_statistic.h"

namespace zorvane {

// What the columns of a report depend on. A code that names nothing stands for all.
struct ColumnChoice {
  std::string group;
  std::string regionSet;
  std::string region;
  int position = 0;  // The result position that counts; 0 for all.

  friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

// The values of the nine parameters.
struct ReportSettings {
  std::string firstDraw;  // The period of the top row.
  int rowCount = 0;
  int referenceCount = 0;
  StatisticSetting statistic;
  ColumnChoice columns;
};

}  // namespace zorvane
