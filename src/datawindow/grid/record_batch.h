#pragma once

#include <optional>

#include "foundation/esxml.h"

namespace zorvane {

class CIDataWindowCntCore;

// Adds records one after the other at the grid's current row, as AddRecord does, but moves the cursor to
// the last one added only when Settle is called and at the end. Adding many rows then does not reopen the
// cell editor for each of them. Settle before anything may show the grid, such as a message box.
class RecordBatch {
 public:
  // `grid` must outlive the batch.
  explicit RecordBatch(CIDataWindowCntCore& grid) : grid_(grid) {}
  ~RecordBatch() { Settle(); }
  RecordBatch(const RecordBatch&) = delete;
  RecordBatch& operator=(const RecordBatch&) = delete;

  bool Add(const EsXmlNode& record);
  void Settle();

 private:
  CIDataWindowCntCore& grid_;
  std::optional<int> lastAdded_;
};

}  // namespace zorvane
