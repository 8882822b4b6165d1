/*
 * Hands the row number of each added record on as the place for the next, until Settle gives the
 * last one to the cursor.
 */
#include "datawindow/grid/record_batch.h"

#include <utility>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_editor.h"
#include "datawindow/grid/grid_loader.h"

namespace zorvane {

bool RecordBatch::Add(const EsXmlNode& record) {
  grid_.Loader().CatchUp();
  grid_.Editor().EndCellEdit();
  const std::optional<int> added = grid_.records.AddRecord(record, lastAdded_.value_or(grid_.currentRow));
  if (added) lastAdded_ = added;
  return added.has_value();
}

void RecordBatch::Settle() {
  // The exchange empties lastAdded_, so a second Settle, or the destructor's, does nothing.
  if (const std::optional<int> row = std::exchange(lastAdded_, std::nullopt)) {
    grid_.Cursor().RestartAt(*row, OpenMode::AllSelected, RowEditState::New);
  }
}

}  // namespace zorvane
