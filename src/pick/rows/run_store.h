#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/statement.h"
#include "model/schema/table_schema.h"
#include "pick/page_state.h"

namespace zorvane {

class Database;

// A row of the run table.
struct RunRecord {
  RunKey key{};
  std::string dt{};
  std::string description{};
  PickPageKind page = PickPageKind::SinglePeriod;
  std::string target{};
  int reference = 0;
  std::string rule{};
  int count = 0;
};

// The name that a run gets when the user gives it none: its last target, with the number of targets on the
// several-period page, and the number of picks for each.
std::string NameOfUnnamedRun(PickPageKind page, std::int64_t target, int targets, int pickCount);

// Marks a run of this process whose detail rows are being written before its own row, from before the
// first of them until that row is stored or the run has gone: while it lives, listing the runs leaves those
// rows be rather than take them for rows that a killed program left behind.
class RunUnderWay {
 public:
  explicit RunUnderWay(std::string aid);
  ~RunUnderWay();
  RunUnderWay(const RunUnderWay&) = delete;
  RunUnderWay& operator=(const RunUnderWay&) = delete;

 private:
  const std::string aid_;
};

// The stored runs of a lottery kind. A store keeps no state of its own, so any thread may use one. What all
// stores share is the process-wide list of each RunUnderWay, behind one lock: a listing holds it across its
// delete of detail rows without their run, which on a server is a call over the network, so a run that
// begins or ends in any thread waits for the listing of another.
class RunStore {
 public:
  // Both must outlive the store, and the catalogue must be that of an active kind.
  RunStore(Database& database, const CSchemaCatalog& schemas);

  // The newest first. None when they cannot be read. Detail rows without their run, as a program killed
  // in a run or an older one could leave, go first, except those of a RunUnderWay.
  std::optional<std::vector<RunKey>> ListRuns(PickPageKind page) const;
  // The same with each run's time and description.
  std::optional<std::vector<RunRecord>> ListRunRecords(PickPageKind page) const;
  // The id is the time as 14 digits, raised where it takes that to follow the runs that were just made.
  RunKey NewRunKey(PickPageKind page) const;
  [[nodiscard]] bool InsertRun(const RunRecord& run) const;
  Statement RunInsertStatement(const RunRecord& run) const;
  // All detail rows, in the order in which they are shown.
  std::optional<std::vector<CDataRow>> LoadDetailRows(const RunKey& run) const;

  // The detail rows go first, so a failure never leaves them without their run; on a server both go in one
  // transaction.
  [[nodiscard]] bool DeletePickRun(const RunKey& run) const;
  // Deletes the oldest runs until one more makes `keptRuns`. It ends at the first that will not go.
  void MakeRoom(PickPageKind page, int keptRuns) const;

 private:
  Database& database_;
  const CTableSchema& runs_;
  const CTableSchema& details_;
};

}  // namespace zorvane
