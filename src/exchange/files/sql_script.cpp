#include "exchange/files/sql_script.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/sql_builders.h"
#include "exchange/files/script_statement.h"
#include "exchange/records/draw_admission.h"
#include "platform/disk_room.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Inserts are run and made durable this many at a time, so that a long script needs little memory.
constexpr std::size_t kBatchSize = 1000;

enum class LineRead { Line, End, TooLong };

// Reads a line up to its line feed and drops the CR and LF bytes at its end. A line that grows past the
// limit is left unread, so a file without line ends costs no more than one line.
// `consumed` counts the bytes taken from the file.
LineRead ReadLine(std::streambuf& file, std::string& line, std::uint64_t& consumed) {
  using Traits = std::char_traits<char>;
  line.clear();
  if (Traits::eq_int_type(file.sgetc(), Traits::eof())) return LineRead::End;
  auto c = file.sbumpc();
  for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = file.sbumpc()) {
    if (line.size() == kMaxScriptLineBytes + kLineEnd.size()) return LineRead::TooLong;
    line += Traits::to_char_type(c);
  }
  consumed += line.size() + (c == '\n' ? 1 : 0);
  const std::size_t kept = line.find_last_not_of(kLineEnd);
  line.resize(kept == std::string::npos ? 0 : kept + 1);
  return line.size() > kMaxScriptLineBytes ? LineRead::TooLong : LineRead::Line;
}

// Whether only blank lines are left, read no further than one line's length.
bool OnlyBlanksLeft(std::streambuf& file, std::string_view line) {
  std::size_t blanks = line.size();
  using Traits = std::char_traits<char>;
  for (auto c = file.sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = file.sbumpc()) {
    if (!IsSpace(Traits::to_char_type(c)) || ++blanks > kMaxScriptLineBytes) return false;
  }
  return Trim(line).empty();
}

void LogLine(const std::filesystem::path& path, const ScriptLine& line) {
  switch (line.fault) {
    case ScriptLine::Fault::PeriodHeld:
      return LogFailure("script",
                        "line {} of {}: the history holds its period with other balls, so it is left out",
                        line.number, path.string());
    case ScriptLine::Fault::Unsound:
      return LogFailure("script", "line {} of {}: its draw is refused for {}{}, and the reading ends there",
                        line.number, path.string(), line.draw.field,
                        line.draw.repeatOf.empty() ? "" : ", the ball of " + line.draw.repeatOf + " again");
    case ScriptLine::Fault::Unreadable:
      return LogFailure(
          "script",
          "line {} of {}: it is no statement of a history script, or longer than {} bytes, and the "
          "reading ends there",
          line.number, path.string(), kMaxScriptLineBytes);
  }
}

class ScriptRun {
 public:
  ScriptRun(const std::filesystem::path& path, const CTableSchema& table, Database& database)
      : path_(path), table_(table), database_(database) {}

  void CreateTable() {
    Flush();
    allDone_ = database_.CreateTable(table_) != TableCreation::Failed && allDone_;
  }
  void Insert(Statement statement, int line) {
    batch_.push_back(std::move(statement));
    lines_.push_back(line);
    if (batch_.size() == kBatchSize) Flush();
  }
  [[nodiscard]] bool Finish() {
    Flush();
    return allDone_;
  }
  // The line whose insert found the disk full; none is run after it.
  std::optional<int> DiskFullAt() const { return diskFullAt_; }

 private:
  // A refused insert is passed over, unless the disk is full: then each after it would be refused as well.
  void Flush() {
    if (batch_.empty()) return;
    const std::vector<bool> done = database_.ExecuteBatch(batch_, [&](std::size_t failed) {
      if (!watch_.FullFolder()) return true;
      diskFullAt_ = lines_[failed];
      LogFailure("script",
                 "line {} of {}: the disk is full, so the reading ends there; the draws before it stay",
                 *diskFullAt_, path_.string());
      return false;
    });
    allDone_ = allDone_ && std::ranges::find(done, false) == done.end();
    batch_.clear();
    lines_.clear();
  }

  const std::filesystem::path& path_;
  const CTableSchema& table_;
  Database& database_;
  const FullDiskWatch watch_;
  std::vector<Statement> batch_;
  std::vector<int> lines_;  // The script's line of each insert in the batch.
  std::optional<int> diskFullAt_;
  bool allDone_ = true;
};

}  // namespace

bool WriteSqlScript(const std::filesystem::path& path, const CTableSchema& table,
                    std::span<const CDataRow> rows) {
  const std::optional<Statement> create = BuildCreateTableSql(table);
  if (!create) return false;
  std::string script = create->Text();
  script += kLineEnd;
  for (const CDataRow& row : rows) script.append(BuildInsertSql(row, table).Text()).append(kLineEnd);
  return ReplaceFile(path, script);
}

ScriptOutcome RunSqlScript(const std::filesystem::path& path, const CTableSchema& table, Database& database,
                           DrawAdmission& draws, const ScriptProgress& progress) {
  ScriptOutcome outcome;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogFailure("script", "{} cannot be read", path.string());
    return outcome;
  }
  std::streambuf& file = *in.rdbuf();
  ScriptRun run(path, table, database);
  std::string line;
  std::uint64_t consumed = 0;
  const auto stop = [&](ScriptLine::Fault fault, int number, DrawFault draw = {}) {
    outcome.stop = ScriptLine{fault, number, std::move(draw)};
    LogLine(path, *outcome.stop);
    std::ignore = run.Finish();
    outcome.diskFullAt = run.DiskFullAt();
    return outcome;
  };
  const auto finish = [&] {
    outcome.complete = run.Finish() && outcome.heldCount == 0;
    outcome.diskFullAt = run.DiskFullAt();
    return outcome;
  };
  for (int number = 1;; ++number) {
    const LineRead read = ReadLine(file, line, consumed);
    if (progress) progress(consumed);
    if (read == LineRead::End) {
      return finish();
    }
    if (read == LineRead::TooLong) return stop(ScriptLine::Fault::Unreadable, number);
    std::optional<ScriptStatement> statement;
    if (line.size() >= 2 && line.ends_with(';')) statement = ReadScriptStatement(line, table);
    const auto verdict = statement && statement->kind == ScriptStatement::Kind::Insert
                             ? draws.Admit(statement->Values())
                             : DrawAdmission::Verdict::Admitted;
    if (!statement) {
      if (!OnlyBlanksLeft(file, line)) return stop(ScriptLine::Fault::Unreadable, number);
      return finish();
    }
    if (verdict == DrawAdmission::Verdict::Unsound)
      return stop(ScriptLine::Fault::Unsound, number, draws.Fault());
    if (statement->kind == ScriptStatement::Kind::CreateTable) {
      run.CreateTable();
    } else if (verdict == DrawAdmission::Verdict::PeriodHeld) {
      if (outcome.heldCount++ == 0) {
        outcome.firstHeld = ScriptLine{ScriptLine::Fault::PeriodHeld, number, {}};
        LogLine(path, *outcome.firstHeld);
      }
    } else if (verdict != DrawAdmission::Verdict::Repeat) {
      run.Insert(std::move(statement->insert), number);
      if (run.DiskFullAt()) return finish();
    }
  }
}

}  // namespace zorvane
