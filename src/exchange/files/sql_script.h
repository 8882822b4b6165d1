#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "exchange/records/draw_fault.h"
#include "model/table/data_row.h"

// Script files: one SQL statement on each line, a table's "create table" and then an insert for each row.
namespace zorvane {

class CTableSchema;
class Database;
class DrawAdmission;

// The longest line a script may hold, line end not counted.
inline constexpr std::size_t kMaxScriptLineBytes = 1024;

// Writes the statement that creates the table and one that inserts each row. A failure leaves an earlier file
// as it was.
[[nodiscard]] bool WriteSqlScript(const std::filesystem::path& path, const CTableSchema& table,
                                  std::span<const CDataRow> rows);

// Told after each line how many bytes of the file have been read.
using ScriptProgress = std::function<void(std::uint64_t bytesRead)>;

// A line of a script that was left out or ended the reading.
struct ScriptLine {
  enum class Fault {
    PeriodHeld,  // The history holds its period with other balls: left out.
    Unsound,     // A draw that is no draw: the reading ends.
    Unreadable,  // No statement of a history script, or too long: the reading ends.
  };
  Fault fault = Fault::Unreadable;
  int number = 0;  // From 1.
  DrawFault draw;  // Of an unsound draw, what it was refused for.
};

struct ScriptOutcome {
  bool complete = false;  // The whole file, every line but repeats, and every statement carried out.
  std::optional<ScriptLine> firstHeld;  // The first line whose period is held.
  int heldCount = 0;                    // How many such lines were left out.
  std::optional<ScriptLine> stop;       // The line at which the reading ended before the file did.
  std::optional<int> diskFullAt;        // The line whose insert found the disk full, which ended the reading.
};

// Reads the lines up to the first that is not what WriteSqlScript writes for the history `table`: its
// "create table", which creates the table from `table` when it is missing and is skipped otherwise, and
// inserts of quoted values into its columns that `draws` admits. The text of a line is never run: each
// insert is built anew from the names and values read, so nothing but that table can change. An insert
// whose draw is unsound, or that is longer than kMaxScriptLineBytes, ends the reading; one whose period is
// held is left out, and so is a repeat, which `draws` counts. An insert that the store refuses for its
// content is passed over; one that finds the disk full ends the reading there, with what went in before it
// kept. The failure log names the lines of the outcome, with the file and why.
[[nodiscard]] ScriptOutcome RunSqlScript(const std::filesystem::path& path, const CTableSchema& table,
                                         Database& database, DrawAdmission& draws,
                                         const ScriptProgress& progress = {});

}  // namespace zorvane
