#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include "datawindow/grid/grid.h"
#include "exchange/server/history_download.h"

namespace zorvane {

// Puts downloaded draws into the history grid and saves them, apart from the user's own pending edits. It
// remembers the periods that are held, so make one for each reply. The grid must have a database.
class GridDrawStore final : public IDrawStore {
 public:
  // `history` is the history page's grid, which must outlive the store.
  explicit GridDrawStore(CIDataWindowCntCore& history) : history_(history) {}

  std::string GetNextPeriod() override;
  // True also when the database cannot tell.
  bool HoldsPeriod(std::string_view period) override;
  int StoreDraws(const std::vector<EsXmlNode>& records) override;

 private:
  CIDataWindowCntCore& history_;
  bool periodsAsked_ = false;
  std::optional<std::set<std::int64_t>> periods_;
};

}  // namespace zorvane
