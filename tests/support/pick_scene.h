#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pick/jobs.h"
#include "pick/rows/detail_layout.h"
#include "script/host/feature_bridge.h"
#include "support/test_database.h"

namespace zorvane::test {

using Cells = std::map<std::string, std::string>;  // By column name.

// A lottery kind with the built-in functions and a database, on which pick and tally jobs can run.
struct PickScene {
  explicit PickScene(std::string_view code = kSsq, Backend backend = Backend::Embedded,
                     PickPageKind kind = PickPageKind::SinglePeriod);

  // A history row; the numbers are those of all groups, one after the other.
  std::shared_ptr<const CDataRow> Draw(int period, const std::vector<int>& numbers) const;
  // A rule of class 0 unless the cells say otherwise.
  CDataRow RuleRow(const Cells& cells) const;
  // One task for each period, none of them drawn, and no reference draws.
  CPickJob Job(const Cells& rule, int pickCount = 1, const std::vector<int>& periods = {100}) const;
  CPickJob SchemeJob(const Cells& cells, int pickCount = 1, const std::vector<int>& periods = {100}) const;
  // Runs the job and gives it back.
  CPickJob Run(CPickJob job) const;
  TallyJobState Tally(const CPickJob& run, const std::vector<std::shared_ptr<const CDataRow>>& draws) const;

  std::vector<CDataRow> StoredRows(const CPickJob& run) const;
  // The pick rows among them.
  std::vector<CDataRow> Picks(const std::vector<CDataRow>& rows) const;
  // Each row as its filled cells from "iid" on, without the tail, joined by blanks.
  std::vector<std::string> Lines(const std::vector<CDataRow>& rows) const;

  TestLottery lottery;
  TestDatabase database;
  FeatureBridge bridge{lottery.Context()};
  DetailLayout layout{lottery.Context()};
  PickPageState page;
  PickServices services{.bridge = bridge, .database = *database, .page = page};
};

}  // namespace zorvane::test
