#pragma once

#include <memory>

#include "app/commands/command_context.h"
#include "model/table/data_set.h"

namespace zorvane {

// The draws that a pick run, a tally or a pick import works from: the history grid's rows while the grid
// holds every stored draw. A grid that a filter narrows, or whose load failed part-way, leaves some out, and
// a draw that it leaves out is still a draw; the draws are then read again from the database, into a table of
// the grid's columns. The reading runs away from the window.
class HistoryDraws {
 public:
  explicit HistoryDraws(const CommandContext& context);

  // The grid's table, loaded whole, or the one read here. It lives as long as this object.
  const CDataTable& Table() const { return stored_ ? stored_->table : grid_; }
  // False when the grid leaves draws out and the database could not be read either; Table() is then the
  // grid's.
  bool IsWhole() const { return whole_; }
  // Tells, when it is not whole, that nothing was done for want of the draws, and what the server said of it.
  void TellNotWhole(const CommandContext& context) const;

 private:
  const CDataTable& grid_;
  std::unique_ptr<CDataSet> stored_;
  bool whole_ = true;
  int serverTrouble_ = 0;  // A text id, taken as the read failed: a server that comes back forgets it.
};

}  // namespace zorvane
