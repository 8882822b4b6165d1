/*
 * Runs one kind of work over and over in a child process, kills that process at a seeded random
 * moment, and checks what is left in the root. Prepare stores what the work starts from, DoWork is
 * the child's side, and KillRepeatedly is the parent's. The two share the root folder and the
 * child's output: a line is written only after the step it names succeeded, so the parent may
 * demand that step back after a kill. Draws are worked out from their period and runs are
 * remembered by digest, so a check needs no copy of the data. Each check runs on a newly opened
 * Installation, which is closed again before the next child starts.
 */
#include "soak.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "database/sql_builders.h"
#include "exchange/backup/backup_set.h"
#include "exchange/backup/initial_data.h"
#include "exchange/files/history_text.h"
#include "exchange/records/records.h"
#include "foundation/esxml.h"
#include "pick/jobs.h"
#include "pick/rows/detail_layout.h"
#include "pick/rows/run_store.h"
#include "platform/files.h"
#include "platform/local_socket.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "support/child_process.h"
#include "support/paths.h"

namespace zorvane::soak {
namespace {

constexpr std::string_view kKind = "ssq";
// The order matters: DrawLine writes the period, six reds and the blue in these eight places, and
// DrawInsert, DrawRow and CheckDraws pair names with numbers by position.
constexpr std::string_view kDrawColumns = "id,red01,red02,red03,red04,red05,red06,blue01";
constexpr int kRedBalls = 6;
constexpr int kDrawsPerSave = 10;
// Prepare stores periods 1 to 200 before the backup, so a period drawn from that range for the
// restore work is one that the backup holds.
constexpr int kBackedUpDraws = 200;
constexpr int kTallyPicks = 40;
constexpr int kTalliedPeriod = 100;
// Enough that no run of a soak is trimmed, so that every finished one can be looked for.
constexpr int kKeptRuns = 100000;
// Where Prepare leaves the run that the tally work tallies, and what a finished tally leaves.
constexpr std::string_view kTallyFile = "soak-tally.txt";

// The numbers of the draw of that period: six different reds and a blue, all worked out from the period.
std::vector<int> DrawNumbers(int period) {
  // The offsets 0 to 25 stay below 33, so no two reds are equal. Period 100 gives the reds 2, 7,
  // 12, 17, 22, 27 and the blue 100 % 16 + 1 = 5. Changing the formula changes what CheckDraws
  // accepts.
  std::vector<int> numbers;
  for (int ball = 0; ball < kRedBalls; ++ball) numbers.push_back((period + 5 * ball) % 33 + 1);
  numbers.push_back(period % 16 + 1);
  return numbers;
}

// Period 100 becomes "100 2 7 12 17 22 27 5", with single spaces, since DrawInsert splits the line
// at each one.
std::string DrawLine(int period) {
  std::string line = std::to_string(period);
  for (const int number : DrawNumbers(period)) line += " " + std::to_string(number);
  return line;
}

const CTableSchema& TableOf(const LotteryContext& lottery, std::string_view key) {
  const CTableSchema* table = lottery.schemas.FindTable(key);
  if (!table) throw std::runtime_error("no table " + std::string(key));
  return *table;
}

// The draw of that period as one row of the history table.
Statement DrawInsert(const LotteryContext& lottery, int period) {
  // Gives each period its own row key, such as "d100".
  const std::string aid = "d" + std::to_string(period);
  std::vector<ColumnValue> values = {{"aid", aid}};
  // Kept in a named string because `cells` holds views into it; splitting a temporary would leave
  // them dangling.
  const std::string line = DrawLine(period);
  const std::vector<std::string_view> columns = Split(kDrawColumns, ',');
  const std::vector<std::string_view> cells = Split(line, ' ');
  for (std::size_t column = 0; column < columns.size(); ++column)
    values.push_back({columns[column], cells[column]});
  return InsertStatement(TableOf(lottery, table_key::kHistory).GetTableName(), values);
}

// The rows in key order, whatever order they came in.
std::string RowsText(const std::vector<CDataRow>& rows) {
  // Sorting makes the text, and so its digest, independent of the order in which the database or a
  // job hands out the rows.
  std::vector<std::string> lines;
  for (const CDataRow& row : rows) lines.push_back(Join(row.values, "|"));
  std::ranges::sort(lines);
  return Join(lines, "\n");
}

// Throws when the text does not start with a number or the number does not fit, so a broken digest
// ends the soak instead of counting as zero.
std::uint64_t Unsigned(std::string_view text) { return std::stoull(std::string(text)); }

std::uint64_t Digest(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // The loop reads unsigned bytes so that values above 127 are not sign-extended into the hash.
  // The product wraps at 64 bits, which is well defined for unsigned numbers.
  for (const unsigned char byte : text) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

// Turns a failed read into an exception, so that callers cannot take it for an empty table.
std::vector<CDataRow> Select(Database& database, const std::string& sql) {
  std::optional<SelectResult> result = database.Query(Statement(sql));
  if (!result) throw std::runtime_error("cannot read: " + sql);
  return std::move(result->rows);
}

PickServices Services(const Installation& installation, PickPageState& page) {
  PickServices services{.bridge = installation.Bridge(), .database = installation.Live(), .page = page};
  // Both limits are raised together, so neither trims a run that CheckRuns will still look for.
  services.settings.maxChooseCount = services.settings.maxChoose2Count = kKeptRuns;
  return services;
}

std::shared_ptr<const CDataRow> DrawRow(const Installation& installation, int period) {
  const CTableSchema& history = TableOf(installation.Context(), table_key::kHistory);
  CDataRow row = history.NewDefaultRow();
  const std::vector<std::string_view> columns = Split(kDrawColumns, ',');
  const std::vector<int> numbers = DrawNumbers(period);
  row.SetValue(history.PositionOfField(columns[0]), std::to_string(period));
  // Column 0 is the period, so number `ball` goes to column `ball + 1`: seven numbers fill the
  // columns from red01 to blue01.
  for (std::size_t ball = 0; ball < numbers.size(); ++ball) {
    row.SetValue(history.PositionOfField(columns[ball + 1]), std::to_string(numbers[ball]));
  }
  return std::make_shared<const CDataRow>(std::move(row));
}

// Tallies against the draw made up for period 100, handed over in memory; the history table need
// not hold it. The answer is the job's end state, which the caller must check.
TallyJobState TallyWithDraw(const Installation& installation, const RunKey& run) {
  PickPageState page(PickPageKind::SinglePeriod);
  CTallyJob job{.runAid = run.aid, .runId = run.id, .draws = {}};
  job.draws.emplace_back().row = DrawRow(installation, kTalliedPeriod);
  RunTallyJob(Services(installation, page), job);
  return job.state;
}

// Tallies the prepared run and answers the digest of its stored rows.
std::uint64_t Tally(const Installation& installation, const RunKey& run) {
  if (TallyWithDraw(installation, run) != TallyJobState::Finished)
    throw std::runtime_error("a tally did not finish");
  // Read back from the database rather than taken from the job, so the digest covers what was
  // stored.
  const auto rows = RunStore(installation.Live(), installation.Context().schemas).LoadDetailRows(run);
  if (!rows) throw std::runtime_error("the tallied run cannot be read");
  return Digest(RowsText(*rows));
}

// What Prepare writes on one line, separated by spaces: the run's two keys, the digest of its
// tallied rows and their number.
struct TallyFile {
  RunKey run;
  std::uint64_t digest = 0;
  std::size_t rows = 0;
};

TallyFile ReadTallyFile(const std::filesystem::path& root) {
  // A file that cannot be read counts as empty text, which then fails the test for four words
  // below.
  const std::string text = ReadWholeFile(root / kTallyFile).value_or("");
  const std::vector<std::string_view> words = Split(text, ' ');
  if (words.size() != 4) throw std::runtime_error("no prepared run");
  return {{std::string(words[0]), std::string(words[1])}, Unsigned(words[2]), Unsigned(words[3])};
}

int LastPeriod(const Installation& installation) {
  const CTableSchema& history = TableOf(installation.Context(), table_key::kHistory);
  // An empty history answers 0, so the first import starts at period 1.
  int last = 0;
  for (const CDataRow& row : Select(installation.Live(), "select id from " + history.GetTableName())) {
    last = std::max(last, ToInt(row.GetValue(1)));
  }
  return last;
}

[[noreturn]] void ImportDraws(const Installation& installation, std::ostream& out) {
  DrawImport import(installation);
  for (;;) {
    // `saved` grows with each round, so the copy tells the ten new draws from those already
    // reported.
    const std::set<int> before = import.saved;
    if (import.ImportAndSave(kDrawsPerSave) != SaveResult::Saved)
      throw std::runtime_error("an import failed");
    // Reported only after the whole batch is saved. A kill before or within this loop leaves
    // stored draws that were not reported, which CheckDraws allows as long as they are whole.
    for (const int period : import.saved) {
      if (!before.contains(period)) out << "draw " << period << std::endl;
    }
  }
}

[[noreturn]] void PickRepeatedly(const Installation& installation, std::mt19937_64& random,
                                 std::ostream& out) {
  for (;;) {
    std::uniform_int_distribution<int> picks(1, 30);
    // Two periods make a run of two tasks, so its detail rows come from more than one task.
    CPickJob job = PickJob(installation, picks(random), {kTalliedPeriod, kTalliedPeriod + 1});
    RunPicks(installation, job);
    if (job.state != PickJobState::Finished) throw std::runtime_error("a pick run did not finish");
    // The digest is of the rows the job holds in memory; CheckRuns later compares it with the rows
    // read from the database.
    out << "run " << job.runAid << " " << job.runId << " " << Digest(RowsText(job.resultRows)) << std::endl;
  }
}

[[noreturn]] void TallyRepeatedly(const Installation& installation, const TallyFile& prepared,
                                  std::ostream& out) {
  // The same run and the same draw go in each time, so each round should store the same rows
  // again. CheckTally relies on that.
  for (;;) out << "tally " << Tally(installation, prepared.run) << std::endl;
}

// Spoils the live tables a little and restores the backup over them.
[[noreturn]] void RestoreRepeatedly(Installation& installation, std::mt19937_64& random, std::ostream& out) {
  BackupSet backups(installation.Environment().GetInstallRoot(), installation.Context());
  const std::string history = TableOf(installation.Context(), table_key::kHistory).GetTableName();
  for (;;) {
    // A kill between the delete and the restore leaves the backup's rows less one draw, the gap
    // that IsWholeOrOneDrawApart lets through. A finished restore closes it again, so gaps do not
    // add up over the rounds.
    const int period = std::uniform_int_distribution<int>(1, kBackedUpDraws)(random);
    if (!installation.Live().Execute(DeleteStatement(history, {{"id", std::to_string(period)}})) ||
        backups.Restore(0, installation.Live()) != RestoreResult::Restored) {
      throw std::runtime_error("a restore failed");
    }
    out << "restored" << std::endl;
  }
}

const EsXmlNode& ShippedInitialData(const Installation& installation) {
  const EsXmlNode* initialData = FindInitialData(installation.Context().definition, kKind);
  if (!initialData) throw std::runtime_error("the kind ships no initial data");
  return *initialData;
}

bool Initialise(Installation& installation) {
  return ApplyInitialData(ShippedInitialData(installation), installation.Live(), installation.Context())
      .has_value();
}

// Adds a draw to the shipped rows and sets them back.
[[noreturn]] void InitialiseRepeatedly(Installation& installation, std::mt19937_64& random,
                                       std::ostream& out) {
  for (;;) {
    // The extra draw gives each round something to remove. A kill before the initial data is
    // applied leaves that one row too many.
    const int period = std::uniform_int_distribution<int>(1, kBackedUpDraws)(random);
    if (!installation.Live().Execute(DrawInsert(installation.Context(), period)) || !Initialise(installation))
      throw std::runtime_error("initialising failed");
    out << "initialised" << std::endl;
  }
}

// What the children said was stored, gathered over every kill.
struct Acknowledged {
  // Later kills add to these, so a draw or run reported before the first kill is looked for again
  // after each later one.
  std::set<int> draws;
  std::map<std::pair<std::string, std::string>, std::uint64_t> runs;
  int tallies = 0;
  int restores = 0;
  int initialisations = 0;
};

// Counts finished lines only, and "ready" is one of them: a count of 1 means that the work has
// opened its root but may not have stored anything.
int CountSteps(std::string_view output) { return static_cast<int>(std::ranges::count(output, '\n')); }

void Gather(std::string_view output, Acknowledged& acknowledged) {
  for (const std::string_view line : Split(output, '\n')) {
    const std::vector<std::string_view> words = Split(line, ' ');
    // The number of words is tested before the later words are read. The "ready" line matches no
    // case and adds nothing.
    if (words[0] == "draw" && words.size() == 2) acknowledged.draws.insert(ToInt(words[1]));
    if (words[0] == "run" && words.size() == 4)
      acknowledged.runs[{std::string(words[1]), std::string(words[2])}] = Unsigned(words[3]);
    if (words[0] == "tally") ++acknowledged.tallies;
    if (words[0] == "restored") ++acknowledged.restores;
    if (words[0] == "initialised") ++acknowledged.initialisations;
  }
}

std::optional<std::string> CheckRuns(const Installation& installation, const Acknowledged& acknowledged) {
  const RunStore store(installation.Live(), installation.Context().schemas);
  const auto runs = store.ListRuns(PickPageKind::SinglePeriod);
  if (!runs) return "the runs cannot be listed";
  std::set<std::pair<std::string, std::string>> listed;
  for (const RunKey& run : *runs) {
    // Holds for each listed run, reported or not: one that was finished just before the kill must
    // be readable too.
    if (!store.LoadDetailRows(run)) return "run " + run.id + " cannot be read";
    listed.insert({run.aid, run.id});
  }
  // A kill in a run leaves its detail rows without its run's row, which comes last; listing the runs has
  // removed them.
  for (const RunKey& run : store.ListRuns(PickPageKind::MultiPeriod).value_or(std::vector<RunKey>())) {
    // A listing that fails counts as empty here, so detail rows of such runs would then be
    // reported as having no run.
    listed.insert({run.aid, run.id});
  }
  const std::string details = TableOf(installation.Context(), table_key::kChooseDetail).GetTableName();
  const auto owners = installation.Live().Query(Statement("select aid,id from " + details));
  if (!owners) return "the detail rows cannot be read";
  for (const CDataRow& row : owners->rows) {
    if (!listed.contains({row.GetValue(1), row.GetValue(2)})) return "detail rows without their run stay";
  }
  // Runs beyond the reported ones are fine, since a kill can fall between storing a run and
  // reporting it. A reported one must be there with the very rows it gave.
  for (const auto& [key, digest] : acknowledged.runs) {
    if (!listed.contains(key)) return "finished run " + key.second + " is missing";
    const auto rows = store.LoadDetailRows({key.first, key.second});
    if (Digest(RowsText(*rows)) != digest) return "finished run " + key.second + " has changed";
  }
  return std::nullopt;
}

std::optional<std::string> CheckTally(const Installation& installation, const TallyFile& prepared) {
  const auto rows =
      RunStore(installation.Live(), installation.Context().schemas).LoadDetailRows(prepared.run);
  // Only the number of rows is compared at first, because a kill in the middle of a tally may
  // leave it partly done. It must be read before Tally below writes to the rows again.
  if (!rows || rows->size() != prepared.rows) return "the tallied run lost or gained rows";
  if (Tally(installation, prepared.run) != prepared.digest) return "tallying again gives other rows";
  return std::nullopt;
}

// Whether `lines` are `whole` or one draw apart from it, as the work leaves them between its two steps.
bool IsWholeOrOneDrawApart(const Installation& installation, const std::vector<std::string>& lines,
                           const std::vector<std::string>& whole) {
  // Orders the two by size without copying them; with equal sizes `whole` counts as the smaller.
  const auto& [fewer, more] = lines.size() < whole.size() ? std::tie(lines, whole) : std::tie(whole, lines);
  if (more.size() - fewer.size() > 1) return false;
  std::vector<std::string> apart;
  // Needs both lists sorted, as TableLines leaves them.
  std::ranges::set_difference(more, fewer, std::back_inserter(apart));
  const std::string draws = TableOf(installation.Context(), table_key::kHistory).GetTableName() + ":";
  // The surplus must be exactly the difference in size, or the smaller list has lines that the
  // larger lacks. With 200 lines on both sides and one of them changed, one line is apart but the
  // sizes differ by 0, so the answer is false.
  return apart.size() == more.size() - fewer.size() && (apart.empty() || apart.front().starts_with(draws));
}

std::optional<std::string> CheckRestore(Installation& installation,
                                        const std::vector<std::string>& backedUp) {
  // Looked at first, because the restore further down overwrites what the kill left.
  if (!IsWholeOrOneDrawApart(installation, UserTableLines(installation), backedUp))
    return "a restore left neither the old rows nor the backup's";
  BackupSet backups(installation.Environment().GetInstallRoot(), installation.Context());
  // Prepare makes a single backup and the work only restores it, so any other number of records is
  // a fault.
  if (!backups.IsOpen() || backups.Records().size() != 1) return "the backup index is damaged";
  if (backups.Restore(0, installation.Live()) != RestoreResult::Restored) return "restoring again failed";
  // No gap is allowed after a restore that ran to its end. This also puts the root back in its
  // full state for the next kill.
  if (UserTableLines(installation) != backedUp) return "restoring again did not give the backup's rows";
  return std::nullopt;
}

// The shipped rows with no picks, or what the work had before it initialised: those rows, or the prepared
// ones, and one more draw.
std::optional<std::string> CheckInitialise(Installation& installation,
                                           const std::vector<std::string>& shipped,
                                           const std::vector<std::string>& preparedPicks) {
  const std::vector<std::string> lines = UserTableLines(installation);
  const std::vector<std::string> picks = PickTableLines(installation);
  // The size test narrows the allowance to one side: this work adds a draw and does not delete
  // one, so fewer rows than shipped is a fault.
  if (!IsWholeOrOneDrawApart(installation, lines, shipped) || lines.size() < shipped.size())
    return "initialising left neither the old rows nor the shipped ones";
  if (!picks.empty() && (picks != preparedPicks || lines == shipped)) return "initialising left picks behind";
  if (!Initialise(installation)) return "initialising again failed";
  if (UserTableLines(installation) != shipped || !PickTableLines(installation).empty())
    return "initialising again did not give the shipped rows";
  return std::nullopt;
}

}  // namespace

std::string_view NameOf(Work work) {
  // Indexed by the value of Work, so the order must follow the enum: Work::Tally is 2 and gives
  // "tally". The parent also passes these names to the child on its command line.
  constexpr std::string_view kNames[] = {"import", "pick", "tally", "restore", "initialise"};
  return kNames[static_cast<int>(work)];
}

std::optional<Work> WorkNamed(std::string_view name) {
  // Searches kAllWork, so a new kind of work must be added there as well to be found by name.
  for (const Work work : kAllWork) {
    if (NameOf(work) == name) return work;
  }
  return std::nullopt;
}

Installation::Installation(const std::filesystem::path& root) : environment_(root) {
  environment_.SetActiveLotteryCode(kKind);
  // The steps run from left to right and stop at the first that fails; whichever it is, the
  // message is the same.
  if (!environment_.LoadConfig() || !environment_.ReadSettings() || !environment_.ActivateLottery(kKind) ||
      !environment_.BuildLotteryObjects() || !environment_.BuildPrizeModel({}) ||
      !environment_.BuildTableSchemas({})) {
    throw std::runtime_error("the kind does not activate");
  }
  InstallBuiltinFunctions(environment_.Features());
  // The pool is declared before `database_` in the class, so it is destroyed after the database.
  OpenedDatabase opened = OpenDatabase(environment_, pool_);
  if (!opened.ready) throw std::runtime_error("the database does not open");
  database_ = std::move(opened.database);
}

// `draws_` is declared before `records_` and so exists when `records_` is given it. The newest
// period is read once, here; afterwards `next_` alone counts on, so two importers made from the
// same state would use the same periods.
DrawImport::DrawImport(const Installation& installation)
    : records_(draws_, &installation.Live()), next_(LastPeriod(installation) + 1) {
  draws_.Describe(TableOf(installation.Context(), table_key::kHistory));
  draws_.schema.canInsert = true;
}

SaveResult DrawImport::ImportAndSave(int count) {
  std::string text;
  for (int line = 0; line < count; ++line) {
    // With `next_` at 100 and a count of 2 the text is "100 2 7 12 17 22 27 5" and "101 3 8 13 18
    // 23 28 6", each ended by a carriage return and a line feed.
    text += DrawLine(next_) + "\r\n";
    pending_.push_back(next_++);
  }
  const bool read = ReadHistoryText(
      kDrawColumns, text, [&](const EsXmlNode& record) { return records_.AddRecord(record, 1).has_value(); },
      [](LineFault, int) { return false; });
  return read ? Save() : SaveResult::Failed;
}

SaveResult DrawImport::SaveAgain() { return Save(); }

SaveResult DrawImport::Save() {
  const SaveResult result = records_.SaveChanges();
  // Any other result leaves the periods in `pending_`, so that SaveAgain, or the save of a later
  // import, can still claim them once the database has them.
  if (result == SaveResult::Saved) {
    saved.insert(pending_.begin(), pending_.end());
    pending_.clear();
  }
  return result;
}

void ReadEveryTable(const Installation& installation) {
  for (const CTableSchema& table : installation.Context().schemas.Tables()) {
    // The rows are dropped; the call is made for the exception that Select throws when a table
    // cannot be read.
    Select(installation.Live(), "select * from " + table.GetTableName());
  }
  // A select leaves a damaged row out, so each row is read once more on its own.
  if (const std::size_t damaged = installation.Live().CountUnreadableRows(); damaged > 0)
    throw std::runtime_error(std::to_string(damaged) + " stored rows cannot be read");
}

// Recomputes the numbers of every stored draw from its period, so it suits only a history filled
// with draws made by DrawNumbers; real draws would be reported as damaged.
std::optional<std::string> CheckDraws(const Installation& installation, const std::set<int>& saved) {
  const CTableSchema& history = TableOf(installation.Context(), table_key::kHistory);
  std::map<int, int> seen;
  for (const CDataRow& row : Select(
           installation.Live(), "select " + std::string(kDrawColumns) + " from " + history.GetTableName())) {
    const int period = ToInt(row.GetValue(1));
    ++seen[period];
    std::vector<int> numbers;
    // Positions count from 1 and the first is the period, so the numbers are in 2 to 8.
    for (int column = 2; column <= static_cast<int>(row.values.size()); ++column) {
      // No ball has the number -1, so a cell that does not parse makes the comparison fail.
      numbers.push_back(ParseInt(row.GetValue(column)).value_or(-1));
    }
    if (numbers != DrawNumbers(period)) return "draw " + std::to_string(period) + " is damaged";
  }
  for (const auto& [period, count] : seen) {
    if (count != 1)
      return "draw " + std::to_string(period) + " is stored " + std::to_string(count) + " times";
  }
  // Only this direction is checked: a stored draw that is not in `saved` is no fault.
  for (const int period : saved) {
    if (!seen.contains(period)) return "saved draw " + std::to_string(period) + " is missing";
  }
  return std::nullopt;
}

namespace {

std::vector<std::string> TableLines(const Installation& installation, bool userTables) {
  std::vector<std::string> lines;
  for (const CTableSchema& table : installation.Context().schemas.Tables()) {
    if (table.GetTableFlag() != userTables) continue;
    for (const CDataRow& row : Select(installation.Live(), "select * from " + table.GetTableName())) {
      // The table name keeps equal rows of different tables apart, and lets IsWholeOrOneDrawApart
      // tell that a surplus line is a draw.
      lines.push_back(table.GetTableName() + ":" + Join(row.values, "|"));
    }
  }
  // Sorted so that two states can be compared with == whatever order the tables give their rows
  // in.
  std::ranges::sort(lines);
  return lines;
}

}  // namespace

std::vector<std::string> UserTableLines(const Installation& installation) {
  return TableLines(installation, true);
}

std::vector<std::string> PickTableLines(const Installation& installation) {
  return TableLines(installation, false);
}

CPickJob PickJob(const Installation& installation, int pickCount, const std::vector<int>& periods) {
  const CTableSchema& rules = TableOf(installation.Context(), table_key::kRule);
  const EsXmlNode* shipped =
      installation.Context().definition.FindNodeByAttribute("table", "name", rules.GetTableName());
  if (!shipped || shipped->Children().empty()) throw std::runtime_error("the kind ships no rule");
  auto rule = std::make_shared<CDataRow>(rules.NewDefaultRow());
  for (const auto& [column, text] : shipped->Children().front().Attributes()) {
    // Attributes without a column in the rule table are passed over; columns that the shipped rule
    // does not mention keep their defaults.
    if (const int position = rules.PositionOfField(column); position > 0) rule->SetValue(position, text);
  }
  CPickJob job;
  job.description = "soak";
  for (const int period : periods) {
    CPickTask task;
    task.key = task.targetPeriod = std::to_string(period);
    task.pickCount = pickCount;
    task.ruleId = rule->GetValue(rules.PositionOfField("aid"));
    // All tasks share the one rule row. Periods 100 and 101 give two tasks that differ only in key
    // and target period.
    task.rule = {task.ruleId, rule};
    job.AddTask(std::move(task));
  }
  return job;
}

// The outcome comes back in `job` itself: its state, the keys of the stored run and the result
// rows. It does not throw for a run that stopped short, so callers test the state.
void RunPicks(const Installation& installation, CPickJob& job) {
  PickPageState page(PickPageKind::SinglePeriod);
  RunPickJob(Services(installation, page), job);
}

// Compares the rows regardless of their order, and answers false when the run cannot be read.
bool StoredAsGiven(const Installation& installation, const CPickJob& job) {
  const auto rows =
      RunStore(installation.Live(), installation.Context().schemas).LoadDetailRows({job.runAid, job.runId});
  return rows && RowsText(*rows) == RowsText(job.resultRows);
}

bool CountsItsPicks(const Installation& installation, const CPickJob& job) {
  const RunKey run{job.runAid, job.runId};
  const auto rows = RunStore(installation.Live(), installation.Context().schemas).LoadDetailRows(run);
  const auto counts = installation.Live().Query(
      Statement("select count from ")
          .Append(TableOf(installation.Context(), table_key::kChoose).GetTableName())
          .Append(" where aid=" + QuoteSqlValue(run.aid) + ";"));
  // The run must have exactly one row of its own; none, or a second with the same key, answers
  // false.
  if (!rows || !counts || counts->rows.size() != 1) return false;
  const DetailLayout layout(installation.Context());
  // Detail rows that are not picks are left out of the count.
  const auto picks =
      std::ranges::count_if(*rows, [&](const CDataRow& row) { return layout.PlaceOf(row).IsPick(); });
  const int count = ToInt(counts->rows.front().GetValue(1));
  // For two periods with 60 stored picks, a count of 60 passes, and so does 30, as 30 * 2 = 60; 45
  // does not.
  return count == picks || count * std::ssize(job.tasks) == picks;
}

TallyJobState TallyRun(const Installation& installation, const CPickJob& run) {
  return TallyWithDraw(installation, {run.runAid, run.runId});
}

// Import and pick need no more than the opening of the installation. It is closed on return,
// before any child opens the same root.
void Prepare(Work work, const std::filesystem::path& root) {
  Installation installation(root);
  if (work == Work::Initialise) {
    // Gives the initialising work stored picks to clear away, without which its check on leftover
    // picks would show little.
    CPickJob job = PickJob(installation, kTallyPicks, {kTalliedPeriod});
    RunPicks(installation, job);
    if (job.state != PickJobState::Finished) throw std::runtime_error("the run to discard did not finish");
  }
  if (work == Work::Tally) {
    CPickJob job = PickJob(installation, kTallyPicks, {kTalliedPeriod});
    RunPicks(installation, job);
    if (job.state != PickJobState::Finished) throw std::runtime_error("the run to tally did not finish");
    const RunKey run{job.runAid, job.runId};
    // The digest is taken after a first complete tally, so it describes the tallied rows that each
    // later tally must reproduce.
    const std::uint64_t digest = Tally(installation, run);
    const std::size_t rows =
        RunStore(installation.Live(), installation.Context().schemas).LoadDetailRows(run)->size();
    if (!ReplaceFile(root / kTallyFile, fmt::format("{} {} {} {}", run.aid, run.id, digest, rows))) {
      throw std::runtime_error("cannot write the prepared run");
    }
  }
  if (work == Work::Restore) {
    std::vector<Statement> inserts;
    for (int period = 1; period <= kBackedUpDraws; ++period)
      inserts.push_back(DrawInsert(installation.Context(), period));
    // The batch answers for each statement on its own, so a single false means that a draw is
    // missing from what would be backed up.
    const std::vector<bool> done = installation.Live().ExecuteBatch(inserts);
    if (std::ranges::count(done, false) != 0 ||
        !BackupSet(root, installation.Context()).Create(installation.Live())) {
      throw std::runtime_error("cannot make the backup");
    }
  }
}

void DoWork(Work work, const std::filesystem::path& root, std::uint64_t seed, std::ostream& out) {
  // The program's own lock on its root, which a second start of the program finds taken.
  const FileLock lock(root);
  if (lock.GetState() != FileLock::State::Held) throw std::runtime_error("the root is locked");
  Installation installation(root);
  std::mt19937_64 random(seed);
  // Written once the root is open, so a parent that waits for one line kills the work and not the
  // start-up.
  out << "ready" << std::endl;
  // The cases need no break: each function called here loops until it throws or the process is
  // killed.
  switch (work) {
    case Work::Import:
      ImportDraws(installation, out);
    case Work::Pick:
      PickRepeatedly(installation, random, out);
    case Work::Tally:
      TallyRepeatedly(installation, ReadTallyFile(root), out);
    case Work::Restore:
      RestoreRepeatedly(installation, random, out);
    case Work::Initialise:
      InitialiseRepeatedly(installation, random, out);
  }
  throw std::logic_error("no such work");
}

std::optional<std::string> KillRepeatedly(Work work, const SoakOptions& options, std::ostream& log) {
  const test::ScratchFolder root;
  Prepare(work, root.Path());
  // What the restore work brings back, or the initialising work gives; and the picks that the latter finds.
  std::vector<std::string> whole;
  std::vector<std::string> preparedPicks;
  if (work == Work::Restore || work == Work::Initialise) {
    // Lives only in this block, so the database is closed again before the first child starts.
    const Installation installation(root.Path());
    whole = UserTableLines(installation);
    preparedPicks = PickTableLines(installation);
  }
  // Fixes the waits, the delays and the children's seeds for a given seed; where in a step the
  // kill lands still depends on timing.
  std::mt19937_64 random(options.seed);
  Acknowledged acknowledged;
  const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
  int kill = 1;
  // The time limit is looked at only between kills, so a kill that has begun is carried through
  // with its checks.
  for (; kill <= options.kills && std::chrono::steady_clock::now() < deadline; ++kill) {
    // The moment: after "ready" and up to a few stored steps, then a random part of the next.
    const int steps = 1 + std::uniform_int_distribution<int>(0, 3)(random);
    const int delay = std::uniform_int_distribution<int>(0, options.maxDelayMicroseconds)(random);
    // The shift by one bit keeps the child's seed below 2^63, so it also fits a signed 64-bit
    // number.
    const std::vector<std::string> command = {options.program.string(), "work", std::string(NameOf(work)),
                                              root.Path().string(), std::to_string(random() >> 1)};
    test::ChildProcess child(command);
    // Also stops waiting when the child has ended, so that its early end is reported below with
    // its output and not as a lack of progress.
    if (!test::Eventually([&] { return CountSteps(child.Output()) >= steps || !child.IsRunning(); })) {
      return "the work made no progress";
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay));
    if (!child.IsRunning()) return "the work ended by itself: " + child.Output();
    child.Kill();
    // Read after the kill, so that steps reported during the delay count as well and not only
    // those waited for.
    Gather(child.Output(), acknowledged);

    // The lock is a temporary, gone at the end of the condition, so it does not stand in the way
    // of the next child.
    if (FileLock(root.Path()).GetState() != FileLock::State::Held)
      return "the killed work still holds the root";
    Installation installation(root.Path());  // Starting again after the kill.
    // Comes before the checks for all kinds of work. Rows that cannot be read end the soak with an
    // exception here, not with a returned fault.
    ReadEveryTable(installation);
    std::optional<std::string> fault;
    if (work == Work::Import) fault = CheckDraws(installation, acknowledged.draws);
    if (work == Work::Pick) fault = CheckRuns(installation, acknowledged);
    if (work == Work::Tally) fault = CheckTally(installation, ReadTallyFile(root.Path()));
    if (work == Work::Restore) fault = CheckRestore(installation, whole);
    if (work == Work::Initialise) fault = CheckInitialise(installation, whole, preparedPicks);
    log << NameOf(work) << " kill " << kill << " after " << steps << " steps and " << delay
        << " us: " << (fault ? *fault : "sound") << std::endl;
    if (fault) return "kill " + std::to_string(kill) + ": " + *fault;
  }
  // The loop leaves `kill` one past the last that was carried out: three kills end with 4, and a
  // time limit reached earlier gives a smaller number.
  log << NameOf(work) << ": " << kill - 1 << " kills; " << acknowledged.draws.size() << " draws, "
      << acknowledged.runs.size() << " runs, " << acknowledged.tallies << " tallies, "
      << acknowledged.restores << " restores, " << acknowledged.initialisations
      << " initialisations acknowledged" << std::endl;
  return std::nullopt;
}

}  // namespace zorvane::soak
