#include "exchange/files/rule_file.h"

#include <fmt/printf.h>

#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kCodeAttribute = "lotterycode";
constexpr std::string_view kRecordElement = "record";
constexpr std::string_view kDescriptionColumn = "description";
constexpr std::string_view kDescriptionSeparator =
    "\r\n\r\n----------------------------------------------------------------------\r\n";

bool WriteTerminated(const std::filesystem::path& path, std::string text) {
  text += '\0';
  return ReplaceFile(path, text);
}

}  // namespace

bool WriteRuleFile(const std::filesystem::path& path, std::string_view lotteryCode,
                   std::span<const CDataColumn> columns, std::span<const CDataRow> rows,
                   const ImportableRecord& importable) {
  CEsXmlDocument document;
  document.SetAttribute(kCodeAttribute, lotteryCode);
  std::vector<std::string> descriptions;
  for (const CDataRow& row : rows) {
    EsXmlNode& record = document.AppendChild(kRecordElement);
    for (const CDataColumn& column : columns) {
      if (!column.editable) continue;
      const std::string& value = row.GetValue(column.ordinal);
      record.SetAttribute(column.sourceName, value);
      if (column.sourceName == kDescriptionColumn && !value.empty()) descriptions.push_back(value);
    }
    if (importable && !importable(record)) return false;
  }
  // Every file written must import again, and the import reads no more than the limit.
  const std::string text = document.WriteText();
  if (text.size() + 1 > kMaxRuleFileSize || !WriteTerminated(path, text)) return false;
  return descriptions.empty() ||
         WriteTerminated(path.native() + ".txt", Join(descriptions, kDescriptionSeparator));
}

RuleFileRecords ReadRuleFile(const std::filesystem::path& path, std::string_view lotteryCode) {
  const WholeFile file = ReadWholeFileOrWhy(path, kMaxRuleFileSize);
  if (file.tooLarge) return {.fault = RuleFileFault::TooLarge};
  if (!file.bytes) return {.fault = RuleFileFault::Unreadable, .error = file.error};
  CEsXmlDocument document;
  if (!document.ParseUnique(*file.bytes) || lotteryCode.empty() ||
      document.Text(kCodeAttribute) != lotteryCode)
    return {.fault = RuleFileFault::NotOfThisKind};
  RuleFileRecords read;
  for (EsXmlNode* record : document.ChildrenNamed(kRecordElement)) read.records.push_back(std::move(*record));
  return read;
}

std::string DescribeRuleFileFault(const std::filesystem::path& path, const RuleFileRecords& read) {
  switch (read.fault) {
    case RuleFileFault::None:
      return {};
    case RuleFileFault::TooLarge:
      return fmt::sprintf(CTextTable::GetText(texts::kImportFileTooLarge), kMaxRuleFileSize >> 20);
    case RuleFileFault::Unreadable:
      return fmt::sprintf(CTextTable::GetText(texts::kImportFailed),
                          fmt::sprintf(CTextTable::GetText(texts::kFileNotRead), Utf8ToGbk(path.string()),
                                       ReadErrorText(read.error)));
    case RuleFileFault::NotOfThisKind:
      break;
  }
  return CTextTable::GetText(texts::kBadImportFile);
}

}  // namespace zorvane
