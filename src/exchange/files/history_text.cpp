/*
 * Turns lines of text into records and rows back into lines. ReadHistoryText splits the column
 * list once, then takes the text line by line: Fields splits a line, FaultsOf judges its field
 * count, and a line with the right count becomes a record that goes through the optional check to
 * the sink. The fields are views into the caller's text, which must stay in place meanwhile.
 * Writing joins values with tabs, which the reader takes as blanks between fields.
 */
#include "exchange/files/history_text.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "foundation/esxml.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

constexpr unsigned char kLowestTrailByte = 0x40;

// Control characters and everything beyond ASCII count as blanks.
bool StartsBlank(char byte) { return static_cast<signed char>(byte) <= ' '; }

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && StartsBlank(text[0])) {
    // A GBK trail byte can equal an ASCII letter, such as 0x41 for A, and would start a field if
    // it were left behind. A second byte below 0x40, such as a comma (0x2C) or a digit, is no
    // trail byte and stays in the text.
    const bool wide = GbkCharLength(text, 0) == 2 && static_cast<unsigned char>(text[1]) >= kLowestTrailByte;
    text.remove_prefix(wide ? 2 : 1);
  }
}

// None at the end; empty where a comma stands in the place of a field.
std::optional<std::string_view> TakeField(std::string_view& text) {
  SkipBlanks(text);
  if (text.empty()) return std::nullopt;
  const auto end = std::ranges::find_if(text, [](char byte) { return byte == ',' || StartsBlank(byte); });
  const std::string_view field(text.begin(), end);
  text.remove_prefix(field.size());
  SkipBlanks(text);
  // Only one comma goes with a field: "1,,3" gives 1, an empty field and 3, while "1 , 3" gives
  // just 1 and 3. A comma at the very end adds no field.
  if (text.starts_with(',')) text.remove_prefix(1);
  return field;
}

std::string_view TakeLine(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  text.remove_prefix(line.size());
  // Either pair counts as one break, so "a\r\n\r\nb" gives a, an empty line and b, and line
  // numbers count the empty one.
  if (!text.empty()) text.remove_prefix(text.starts_with("\r\n") || text.starts_with("\n\r") ? 2 : 1);
  return line;
}

// The fields before the first empty one.
struct Fields {
  explicit Fields(std::string_view text) {
    while (const std::optional<std::string_view> field = TakeField(text)) {
      endedByEmpty = field->empty();
      if (endedByEmpty) break;
      values.push_back(*field);
    }
  }

  std::vector<std::string_view> values;
  bool endedByEmpty = false;
};

// With three columns, "1,,3" stops at the empty field with one value and gives both BadField and
// TooFewFields. A blank line gives no fault.
std::vector<LineFault> FaultsOf(const Fields& line, std::size_t columnCount) {
  if (line.values.size() > columnCount) return {LineFault::TooManyFields};
  std::vector<LineFault> faults;
  if (line.endedByEmpty) faults.push_back(LineFault::BadField);
  if (!line.values.empty() && line.values.size() < columnCount) faults.push_back(LineFault::TooFewFields);
  return faults;
}

}  // namespace

// False means unusable columns, an empty text or a record that the sink refused. When goOn
// declines, the answer is still true, and the records added before stay added.
bool ReadHistoryText(std::string_view columnList, std::string_view text, const RecordSink& addRecord,
                     const FaultQuestion& goOn, const RecordCheck& check, const ReadProgress& progress) {
  const Fields columns(columnList);
  const std::size_t columnCount = columns.values.size();
  if (text.empty() || columnCount == 0 || columns.endedByEmpty) return false;
  EsXmlNode record("record");
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const Fields line(TakeLine(text));
    // Tells the bytes still to be read, so the number falls to 0.
    if (progress) progress(text.size());
    for (const LineFault fault : FaultsOf(line, columnCount)) {
      if (!goOn(fault, lineNumber)) return true;
    }
    // Blank lines leave here without a question.
    if (line.values.size() != columnCount) continue;
    for (std::size_t i = 0; i < columnCount; ++i) record.SetAttribute(columns.values[i], line.values[i]);
    if (const std::optional<LineFault> fault = check ? check(record) : std::nullopt) {
      // A repeat is passed over silently; other faults ask first, and the line is left out even
      // when the answer is to go on.
      if (fault != LineFault::Repeat && !goOn(*fault, lineNumber)) return true;
      continue;
    }
    if (!addRecord(record)) return false;
  }
  return true;
}

void AppendHistoryLine(std::string& text, const CDataRow& row, std::span<const int> columns) {
  for (const int& column : columns) {
    // Compares addresses, not values, so a column listed twice still gets its tab.
    if (&column != &columns.front()) text += '\t';
    text += row.GetValue(column);
  }
  text += "\r\n";
}

std::string WriteHistoryText(std::span<const CDataRow> rows, std::span<const int> columns) {
  std::string text;
  for (const CDataRow& row : rows) AppendHistoryLine(text, row, columns);
  return text;
}

}  // namespace zorvane
