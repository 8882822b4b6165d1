#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/pick/pick_job.h"
#include "pick/page_state.h"
#include "pick/rows/detail_layout.h"

namespace zorvane {

class Database;
class FeatureBridge;

// Stores a parsed pick text: on the single-period page a run for each entry, on the other one run for all.
// Answers the last run. None for an empty list and when the database refuses a row, which leaves all of the
// text unstored, so that no run claims picks that it does not hold. No earlier run is deleted.
// A target among `draws`, the draws of the history, is tallied as a pick run tallies it, its prizes checked
// through `bridge`: its line carries the draw, each pick its hits and prizes, its summary their counts.
std::optional<RunKey> StoreImportedPicks(Database& database, const DetailLayout& layout, PickPageKind page,
                                         CImportList list, std::string_view description,
                                         const FeatureBridge& bridge,
                                         const std::vector<CSelectedRowRef>& draws);

}  // namespace zorvane
