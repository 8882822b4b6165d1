#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/esxml.h"
#include "model/table/data_row.h"
#include "model/table/data_table_schema.h"

// Files of rules or schemes, which belong to one lottery kind.
namespace zorvane {

inline constexpr std::size_t kMaxRuleFileSize = 0x200000;

// Whether an import takes the record that a row gives.
using ImportableRecord = std::function<bool(const EsXmlNode& record)>;

// Writes the editable columns of each row. Descriptions, if there are any, also go into a file whose name has
// ".txt" added. Both stay as they were when the file cannot be written, would be too large to read back or
// holds a record that `importable` refuses.
[[nodiscard]] bool WriteRuleFile(const std::filesystem::path& path, std::string_view lotteryCode,
                                 std::span<const CDataColumn> columns, std::span<const CDataRow> rows,
                                 const ImportableRecord& importable = nullptr);

enum class RuleFileFault { None, Unreadable, TooLarge, NotOfThisKind };

struct RuleFileRecords {
  std::vector<EsXmlNode> records;
  // What keeps the file from being imported. Incomplete, not parsed or of another kind is NotOfThisKind.
  RuleFileFault fault = RuleFileFault::None;
  int error = 0;  // Unreadable: the system's errno value.
  explicit operator bool() const { return fault == RuleFileFault::None; }
};

// The "record" elements, none when the file has a fault.
RuleFileRecords ReadRuleFile(const std::filesystem::path& path, std::string_view lotteryCode);
// The refusal of the import of that file for its fault, in the user's words.
std::string DescribeRuleFileFault(const std::filesystem::path& path, const RuleFileRecords& read);

}  // namespace zorvane
