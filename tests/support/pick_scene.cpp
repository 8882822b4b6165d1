/*
 * Builds rows and jobs from a few readable values, runs them against the scene's database and
 * turns the stored result into text to compare. A test usually goes from Job or SchemeJob to Run,
 * and hands the job that Run returns to Tally or StoredRows. Both of these find the run by its two
 * ids alone.
 */
#include "support/pick_scene.h"

#include "functions/builtin_functions.h"
#include "pick/rows/run_store.h"
#include "platform/text.h"

namespace zorvane::test {

PickScene::PickScene(std::string_view code, Backend backend, PickPageKind kind)
    : lottery(code), database(lottery, backend), page(kind) {
  InstallBuiltinFunctions(lottery.Features());
}

std::shared_ptr<const CDataRow> PickScene::Draw(int period, const std::vector<int>& numbers) const {
  CDataRow row = lottery.Table(table_key::kHistory).NewDefaultRow();
  row.SetValue(layout.drawPeriod, std::to_string(period));
  std::size_t next = 0;
  for (const GroupColumns& group : layout.groups) {
    // One index runs on across the groups: with groups of six and one, numbers[6] fills the
    // second. Too few numbers make at() throw; surplus ones are ignored.
    for (const int column : group.drawn) row.SetValue(column, std::to_string(numbers.at(next++)));
  }
  return std::make_shared<const CDataRow>(std::move(row));
}

CDataRow PickScene::RuleRow(const Cells& cells) const {
  const CTableSchema& table = lottery.Table(table_key::kRule);
  CDataRow row = table.NewDefaultRow();
  Cells all = cells;
  // insert leaves existing keys alone, so the caller's cells win: with {"class", "2"} the class
  // stays 2 and the other defaults are added.
  all.insert({{"aid", "A1"}, {"id", "1"}, {"name", "rule"}, {"class", "0"}, {"om", "#1*1"}});
  for (const auto& [column, text] : all) row.SetValue(table.PositionOfField(column), text);
  return row;
}

CPickJob PickScene::Job(const Cells& rule, int pickCount, const std::vector<int>& periods) const {
  CPickJob job;
  job.description = "run";
  for (const int period : periods) {
    CPickTask task;
    task.key = task.targetPeriod = std::to_string(period);
    task.pickCount = pickCount;
    task.ruleId = "A1";
    task.rule = {task.ruleId, std::make_shared<const CDataRow>(RuleRow(rule))};
    job.AddTask(std::move(task));
  }
  return job;
}

CPickJob PickScene::SchemeJob(const Cells& cells, int pickCount, const std::vector<int>& periods) const {
  const CTableSchema& table = lottery.Table(table_key::kScheme);
  auto row = std::make_shared<CDataRow>(table.NewDefaultRow());
  for (const auto& [column, text] : cells) row->SetValue(table.PositionOfField(column), text);
  // The tasks first get the default rule row, which the loop below replaces by one scheme row that
  // they share. Their ruleId stays "A1".
  CPickJob job = Job({}, pickCount, periods);
  job.type = PickJobType::Scheme;
  for (CPickTask& task : job.tasks) task.rule.row = row;
  return job;
}

CPickJob PickScene::Run(CPickJob job) const {
  RunPickJob(services, job);
  return job;
}

TallyJobState PickScene::Tally(const CPickJob& run,
                               const std::vector<std::shared_ptr<const CDataRow>>& draws) const {
  CTallyJob job{.runAid = run.runAid, .runId = run.runId, .draws = {}};
  for (const auto& draw : draws) job.draws.emplace_back().row = draw;
  RunTallyJob(services, job);
  return job.state;
}

std::vector<CDataRow> PickScene::StoredRows(const CPickJob& run) const {
  return RunStore(*database, lottery.Context().schemas).LoadDetailRows({run.runAid, run.runId}).value();
}

std::vector<CDataRow> PickScene::Picks(const std::vector<CDataRow>& rows) const {
  std::vector<CDataRow> picks = rows;
  std::erase_if(picks, [this](const CDataRow& row) { return !layout.PlaceOf(row).IsPick(); });
  return picks;
}

std::vector<std::string> PickScene::Lines(const std::vector<CDataRow>& rows) const {
  std::vector<std::string> lines;
  for (const CDataRow& row : rows) {
    // Column positions count from 1 and values from 0: with iid at 3 and six values, indexes 2 to
    // 4 are kept. Empty cells then drop out, so a line does not show which column was blank.
    std::vector<std::string> cells(row.values.begin() + layout.iid - 1, row.values.end() - 1);
    std::erase(cells, "");
    lines.push_back(Join(cells, " "));
  }
  return lines;
}

}  // namespace zorvane::test
