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

// Empties every table, the stored picks too, and fills the user's tables from the element, all in one
// transaction. A record that the database refuses ends its own table's rows. How many records went in;
// none when nothing changed.
std::optional<std::size_t> ApplyInitialData(const EsXmlNode& initialData, Database& live,
                                            const LotteryContext& lottery);

}  // namespace zorvane
