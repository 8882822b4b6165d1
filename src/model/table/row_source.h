#pragma once

#include <functional>
#include <string_view>

#include "model/table/data_row.h"

namespace zorvane {

enum class ReadResult {
  Done,
  Failed,         // The select was refused or broke off, or the sink asked to stop.
  NotConfigured,  // There is no database to ask.
  Unreachable,    // The server gave no connection.
};

// Takes one row; false ends the reading.
using RowSink = std::function<bool(CDataRow row)>;

// Where data tables get their rows. Any number of threads may read at once.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual ReadResult ReadRows(std::string_view select, const RowSink& sink) = 0;
};

}  // namespace zorvane
