#pragma once

#include <optional>
#include <span>
#include <vector>

#include "database/database.h"
#include "model/schema/table_schema.h"

// Moving the user's own records, the rows of the tables with the table flag, from one database to another.
namespace zorvane {

// How far a copy of records is. The work counts; another thread may read it meanwhile.
struct CopyProgress {
  StatementCount done = 0;
  StatementCount total = 0;  // 0 until what is to be copied is known.
};

// Every such row as an insert. None when a table cannot be read or has a column that its schema lacks.
std::optional<std::vector<Statement>> ReadUserRecords(Database& source, const CSchemaCatalog& schemas);

enum class StoredPicks { Keep, Discard };

// Creates every table of a new database and fills them. Without a transaction, which a file that is not yet
// in use does not need. `progress`, when given, counts the inserts.
[[nodiscard]] bool WriteUserRecords(Database& target, const CSchemaCatalog& schemas,
                                    std::span<const Statement> inserts, CopyProgress* progress = nullptr);

// Creates the missing tables, then empties and fills them in one transaction. `progress`, when given, counts
// the statements, those that empty the tables among them.
[[nodiscard]] bool ReplaceUserRecords(Database& target, const CSchemaCatalog& schemas,
                                      std::vector<Statement> inserts, StoredPicks picks = StoredPicks::Keep,
                                      CopyProgress* progress = nullptr);
// The same with runs of inserts, each of which goes in up to the first that the database refuses. How many
// inserts of each run went in; none when nothing changed.
std::optional<std::vector<std::size_t>> ReplaceUserRecords(Database& target, const CSchemaCatalog& schemas,
                                                           std::span<const Database::InsertRun> runs,
                                                           StoredPicks picks);

}  // namespace zorvane
