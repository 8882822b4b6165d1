#pragma once

#include <filesystem>
#include <span>

#include "model/table/data_row.h"

// Script files: one SQL statement on each line.
namespace zorvane {

class CTableSchema;
class Database;

// Writes the statement that creates the table and one that inserts each row. A failure leaves an earlier file
// as it was.
[[nodiscard]] bool WriteSqlScript(const std::filesystem::path& path, const CTableSchema& table,
                                  std::span<const CDataRow> rows);

// Runs the lines up to the first that is no statement, whatever becomes of each. False when that was not the
// whole file, and when a statement other than "create table" failed.
[[nodiscard]] bool RunSqlScript(const std::filesystem::path& path, Database& database);

}  // namespace zorvane
