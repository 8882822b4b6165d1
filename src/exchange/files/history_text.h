#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/table/data_row.h"
#include "model/texts/text_ids.h"

// Draws as plain text: one on each line, with blanks or commas between the fields.
namespace zorvane {

class EsXmlNode;

// Each has the id of the text that asks about it.
enum class LineFault {
  TooManyFields = texts::kLineTooManyFields,
  EmptyField = texts::kLineBadField,
  TooFewFields = texts::kLineTooFewFields
};

// Takes an element with one attribute for each column; false fails the import.
using RecordSink = std::function<bool(const EsXmlNode& record)>;
// Whether to go on after that line, which counts from 1.
using FaultQuestion = std::function<bool(LineFault fault, int line)>;

// Makes a record of every line that has one field for each name in `columnList`. False for an empty text, a
// column list with an empty name and a record that is refused; true also when the user has stopped it.
bool ReadHistoryText(std::string_view columnList, std::string_view text, const RecordSink& addRecord,
                     const FaultQuestion& goOn);

// The stored values of those columns, with tabs between them and CR LF after each row.
std::string WriteHistoryText(std::span<const CDataRow> rows, std::span<const int> columns);

}  // namespace zorvane
