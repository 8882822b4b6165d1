#pragma once

#include <filesystem>
#include <optional>

#include "database/database.h"
#include "foundation/esxml.h"
#include "model/lottery/lottery_context.h"

namespace zorvane {

// The document of an initial-data file. None when it is unreadable, longer than 2 MiB or does not parse.
std::optional<CEsXmlDocument> ReadInitialDataFile(const std::filesystem::path& path);

// The "initdata" element for that lottery kind in a definition or in such a file; null without one.
const EsXmlNode* FindInitialData(const EsXmlNode& document, std::string_view lotteryCode);

// Of the records that an element gives its tables.
struct AppliedRecords {
  std::size_t stored = 0;
  std::size_t leftOut = 0;  // Refused, or after a refused one in its table.
  friend bool operator==(const AppliedRecords&, const AppliedRecords&) = default;
};

// Empties every table, the stored picks too, and fills the user's tables from the element, all in one
// transaction. A record that the database refuses ends its own table's rows, and so does a draw that an
// import of draws would refuse; the failure log names the first such record of each table and why. None
// when nothing changed.
std::optional<AppliedRecords> ApplyInitialData(const EsXmlNode& initialData, Database& live,
                                               const LotteryContext& lottery);

}  // namespace zorvane
