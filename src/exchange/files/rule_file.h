#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/esxml.h"
#include "model/table/data_row.h"
#include "model/table/data_table_schema.h"

// Files of rules or schemes, which belong to one lottery kind.
namespace zorvane {

inline constexpr std::size_t kMaxRuleFileSize = 0x200000;

// Writes the editable columns of each row. Descriptions, if there are any, also go into a file whose name has
// ".txt" added. Both stay as they were when the file cannot be written or would be too large to read back.
[[nodiscard]] bool WriteRuleFile(const std::filesystem::path& path, std::string_view lotteryCode,
                                 std::span<const CDataColumn> columns, std::span<const CDataRow> rows);

// The "record" elements. None for a file that is unreadable, too large, incomplete or of another kind.
std::optional<std::vector<EsXmlNode>> ReadRuleFile(const std::filesystem::path& path,
                                                   std::string_view lotteryCode);

}  // namespace zorvane
