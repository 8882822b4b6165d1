#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "database/embedded/micro_table.h"

// Where a database keeps its two kinds of file inside the store, and what they hold.
namespace zorvane {

inline constexpr std::string_view kDictionaryFolder = "\\dictionary\\table";
inline constexpr std::string_view kTablesFolder = "\\table";
inline constexpr std::size_t kMaxDictionarySize = 1024 * 1024;

std::string TableFolder(std::string_view tableName);

std::string WriteDictionary(const CMicroTable& table);
// None unless the text defines a table of this name with at least one column, each of a known class.
std::optional<CMicroTable> ReadDictionary(std::string_view text, std::string_view tableName);

// Normalises each value by its column.
std::string EncodeRow(const CMicroTable& table, const CDataRow& row);
// None unless the bytes are exactly one whole value for each column.
std::optional<CDataRow> DecodeRow(const CMicroTable& table, std::string_view bytes);

}  // namespace zorvane
